// The page around the game: its options from the query string, one tab playing at a time, the lines it
// shows (a tool's result, why the game stopped), and the service worker that lets it start offline. The
// data folder is storage.js's and the sound audio.js's.
"use strict";

(function () {
  // The command line's options that make sense in a page, and whether each is a flag. The data folder,
  // the assets and the files a native run reads or writes are the page's own business.
  const pageOptions = {
    autoplay: { flag: true },
    levels: {},
    seed: {},
    frames: {},
    seconds: {},
    "fixed-dt": {},
    scene: {},
  };
  // What the command line takes as a flag turned off (a page's `?autoplay=0`).
  const flagOff = new Set(["0", "false", "off", "no"]);
  const dataFolder = "/data";
  const tabLock = "gatehold-data";

  const body = document.body;
  const result = document.getElementById("gatehold-result");
  const message = document.getElementById("gatehold-message");

  // `?autoplay&levels=3&seed=1` -> `--autoplay --levels=3 --seed=1`: the game checks the values with the
  // command line's own rules. A name the page does not know (a link's tracking parameter) is passed over.
  function argumentsOf(query) {
    const args = ["--data-dir", dataFolder];
    for (const [name, value] of new URLSearchParams(query)) {
      if (!(name in pageOptions)) {
        const known = Object.keys(pageOptions).join(", ");
        console.warn(`?${name}: not an option of the page (${known}); passed over`);
        continue;
      }
      args.push(pageOptions[name].flag && value === "" ? `--${name}` : `--${name}=${value}`);
    }
    return args;
  }

  // A page opened for a tool (autoplay, or a run's parameters) shows its result lines; a player's does not.
  function opensTools(query) {
    for (const [name, value] of new URLSearchParams(query)) {
      if (!(name in pageOptions)) continue;
      if (!pageOptions[name].flag || !flagOff.has(value.toLowerCase())) return true;
    }
    return false;
  }

  // One line over the page, for the player: why the game stopped, or what it waits for.
  function showMessage(line, state) {
    message.textContent = line;
    message.hidden = !line;
    if (state) body.dataset.finished = state;
  }

  // One tab plays: the tab that holds the lock on the data folder, for as long as it is open. Another tab
  // says so, reads and writes nothing, and starts once the lock is free (the first tab closed).
  function whenTheOnlyTab(start) {
    const hold = (lock) => {
      start();
      return new Promise(() => {});
    };
    if (!navigator.locks) return start();
    navigator.locks.request(tabLock, { ifAvailable: true }, (lock) => {
      if (lock) return hold(lock);
      const line = "Gatehold is open in another tab: play it there, or close that tab to play here";
      showMessage(line, "elsewhere");
      navigator.locks.request(tabLock, (free) => {
        showMessage("");
        delete body.dataset.finished;
        return hold(free);
      });
      return undefined;
    });
  }

  // Before main(): this tab plays, then the data folder holds what the last visit stored.
  function startWhenTheOnlyTab() {
    addRunDependency("gatehold-tab");
    whenTheOnlyTab(() => {
      Module.gateholdStorage.mount(dataFolder);
      removeRunDependency("gatehold-tab");
    });
  }

  const tools = opensTools(location.search);
  result.hidden = !tools;
  let lastError = "";

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: argumentsOf(location.search),
    preRun: [startWhenTheOnlyTab],
    print: (line) => console.log(line),
    printErr: (line) => {
      lastError = line;
      console.error(line);
    },
    gateholdShowResult(line) {
      if (tools) result.textContent = line;
    },
    gateholdFirstFrame() {
      body.dataset.firstFrame = String(performance.now());
    },
    gateholdShowFinished() {
      body.dataset.finished = "true";
    },
    // The game refused to start (a bad value in the address, bad data): its last error line says why.
    gateholdStopped() {
      showMessage(lastError || "Gatehold could not start", "stopped");
    },
    onAbort(reason) {
      console.error(`Gatehold stopped: ${reason}`);
      showMessage(`Gatehold stopped: ${reason}`, "aborted");
    },
  };

  // A short screen held sideways is a phone turned from the portrait game: the page shows its sign to turn
  // it upright (page.css), and the game waits behind it until it is.
  function watchSideways() {
    const sideways = matchMedia("(orientation: landscape) and (max-height: 540px)");
    const show = () => {
      if (sideways.matches) body.dataset.sideways = "";
      else delete body.dataset.sideways;
    };
    sideways.addEventListener("change", show);
    show();
  }
  watchSideways();

  // Some phone browsers zoom on a pinch whatever the page's viewport says.
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  // The worker answers from its copy and looks for a new version in the background; a network that fails
  // (offline, an error page, no answer) only means no update this time.
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker
      .register("service-worker.js", { updateViaCache: "none" })
      .then((registration) => registration.update())
      .catch((error) => console.log(`Offline start: no update of the page now (${error})`));
  }
})();
