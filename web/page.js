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
  // The page's own settings in the query, which the game never sees.
  const pageSettings = { "max-pixels": true };
  // The maker's settings of the site, which no address changes. `analyticsReplays`: a failed level's
  // analytics event carries the replay of the run up to the loss (off unless the maker turns it on).
  const makerSettings = { analyticsReplays: false };
  const tabLock = "gatehold-data";

  const body = document.body;
  const result = document.getElementById("gatehold-result");
  const message = document.getElementById("gatehold-message");

  // `?autoplay&levels=3&seed=1` -> `--autoplay --levels=3 --seed=1`: the game checks the values with the
  // command line's own rules. A name the page does not know (a link's tracking parameter) is passed over.
  function argumentsOf(query) {
    // A replay plays in a store of its own, in memory: the player's is left alone.
    const replaying = new URLSearchParams(query).has("replay");
    // The recording goes first: an option left without its value at the end must not take it as one.
    const args = replaying ? ["--data-dir", "/replay-data"] : ["--data-dir", dataFolder, "--record", recording];
    if (makerSettings.analyticsReplays) args.push("--analytics-replays");
    for (const [name, value] of new URLSearchParams(query)) {
      if (name in pageSettings) continue;
      if (name in runFiles) {
        args.push("--" + name, runFiles[name]);
        continue;
      }
      if (!(name in pageOptions)) {
        const known = Object.keys(pageOptions).join(", ");
        console.warn(`?${name}: not an option of the page (${known}); passed over`);
        continue;
      }
      args.push(pageOptions[name].flag && value === "" ? `--${name}` : `--${name}=${value}`);
    }
    return args;
  }

  // Replays and scripts: `?replay=ADDRESS` and `?script=ADDRESS` name a file (on this site, or a data: URL)
  // that the page fetches into its file system before the game starts. Every other run is recorded, so
  // that the last match can be saved from the result panel.
  const runFiles = { replay: "/run/replay.gatehold-replay", script: "/run/input.script" };
  const recording = "/run/last.gatehold-replay";

  function fetchRunFiles() {
    FS.mkdir("/run");
    for (const [name, value] of new URLSearchParams(location.search)) {
      if (!(name in runFiles)) continue;
      addRunDependency("gatehold-" + name);
      fetch(value)
        .then((response) => {
          if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        })
        .then((bytes) => FS.writeFile(runFiles[name], new Uint8Array(bytes)))
        .catch((error) => console.error(`?${name}=${value}: cannot fetch it: ${error}`))
        .finally(() => removeRunDependency("gatehold-" + name));
    }
  }

  // The result panel's "Save replay": the recording of the run up to this result, as a file to keep or send.
  const saveReplay = document.getElementById("save-replay");
  function offerReplay() {
    if (new URLSearchParams(location.search).has("replay")) return;
    saveReplay.hidden = false;
  }
  saveReplay.addEventListener("click", () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([FS.readFile(recording)], { type: "application/json" }));
    link.download = `gatehold-${new Date().toISOString().replace(/[:.]/g, "-")}.gatehold-replay`;
    link.click();
    URL.revokeObjectURL(link.href);
  });
  // The next tap on the game leaves the result panel.
  document.getElementById("canvas").addEventListener("pointerdown", () => (saveReplay.hidden = true));

  // The render scale: the canvas fills the screen, its drawing buffer holds at most `max-pixels` pixels
  // (1.5 million unless the query says otherwise) and the browser scales it up. The HUD is drawn into the
  // same buffer, its glyphs rasterised at the size they are drawn: at a phone's ratio of 3 the cap still
  // leaves about two buffer pixels per CSS pixel, where text stays crisp.
  const maxPixels = Number(new URLSearchParams(location.search).get("max-pixels")) || 1500000;
  function pixelRatio() {
    const screen = window.devicePixelRatio || 1;
    const box = document.getElementById("canvas").getBoundingClientRect();
    const area = box.width * box.height;
    const ratio = area > 0 ? Math.min(screen, Math.sqrt(maxPixels / area)) : screen;
    window.Module.gateholdRenderScaleCapped = ratio < screen;
    return ratio;
  }

  // A phone's browser refuses vibration before the player's first touch (and says so on the console):
  // the game's calls before it are dropped quietly.
  function vibrateAfterFirstTouch() {
    if (typeof navigator.vibrate !== "function" || !navigator.userActivation) return;
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => navigator.userActivation.hasBeenActive && vibrate(pattern);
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

  // As soon as the runtime's script has run, while the module still downloads and compiles: main() waits
  // for these (this tab plays, the data folder holds what the last visit stored, the run's files are
  // here), and asking for them any later put their round trips to the browser before the first frame.
  function beforeTheModule() {
    startWhenTheOnlyTab();
    fetchRunFiles();
  }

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
    preInit: beforeTheModule,
    gateholdPixelRatio: pixelRatio,
    print: (line) => console.log(line),
    printErr: (line) => {
      lastError = line;
      console.error(line);
    },
    gateholdShowResult(line) {
      if (tools) result.textContent = line;
      offerReplay();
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

  vibrateAfterFirstTouch();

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
