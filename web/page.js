// The page around the game: its options from the query string, the data folder kept in IndexedDB, the
// result lines, and the service worker that lets it start offline.
"use strict";

(function () {
  // The command line's options that make sense in a page, and whether each takes a value. The data folder,
  // the assets and the files a native run reads or writes are the page's own business.
  const pageOptions = {
    autoplay: false,
    levels: true,
    seed: true,
    frames: true,
    seconds: true,
    "fixed-dt": true,
    scene: true,
  };
  const dataFolder = "/data";
  // The page's own settings in the query, which the game never sees.
  const pageSettings = { "max-pixels": true };

  // `?autoplay&levels=3&seed=1` -> `--autoplay --levels 3 --seed 1`.
  function argumentsOf(query) {
    // A replay plays in a store of its own, in memory: the player's is left alone.
    const replaying = new URLSearchParams(query).has("replay");
    const args = ["--data-dir", replaying ? "/replay-data" : dataFolder];
    for (const [name, value] of new URLSearchParams(query)) {
      if (name in pageSettings) continue;
      if (name in runFiles) {
        args.push("--" + name, runFiles[name]);
        continue;
      }
      if (!(name in pageOptions)) {
        console.error(`?${name}: not an option of the page (${Object.keys(pageOptions).join(", ")})`);
        continue;
      }
      args.push("--" + name);
      if (pageOptions[name]) args.push(value);
    }
    return replaying ? args : args.concat(["--record", recording]);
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

  const body = document.body;
  const result = document.getElementById("gatehold-result");

  // Writes the data folder through to IndexedDB. One write at a time: a request during a write runs once it
  // is done, so that the last change always lands.
  const storage = {
    writing: false,
    again: false,
    sync() {
      if (this.writing) {
        this.again = true;
        return;
      }
      this.writing = true;
      body.dataset.storage = "writing";
      FS.syncfs(false, (error) => {
        this.writing = false;
        if (error) console.error(`Storage: cannot write ${dataFolder} to IndexedDB: ${error}`);
        if (this.again) {
          this.again = false;
          this.sync();
        } else {
          body.dataset.storage = error ? "failed" : "written";
        }
      });
    },
  };

  // Before main(): the data folder is mounted and holds what the last visit stored.
  function mountDataFolder() {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency("gatehold-data");
    FS.syncfs(true, (error) => {
      if (error) console.error(`Storage: cannot read ${dataFolder} from IndexedDB: ${error}`);
      removeRunDependency("gatehold-data");
    });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: argumentsOf(location.search),
    preRun: [mountDataFolder, fetchRunFiles],
    gateholdPixelRatio: pixelRatio,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    gateholdStorage: storage,
    gateholdShowResult(line) {
      result.textContent = line;
      offerReplay();
    },
    gateholdFirstFrame() {
      body.dataset.firstFrame = String(performance.now());
    },
    gateholdShowFinished() {
      body.dataset.finished = "true";
    },
    onAbort(reason) {
      console.error(`Gatehold stopped: ${reason}`);
      body.dataset.finished = "aborted";
    },
  };

  vibrateAfterFirstTouch();

  // Some phone browsers zoom on a pinch whatever the page's viewport says.
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => console.error(`Offline start: ${error}`));
  }
})();
