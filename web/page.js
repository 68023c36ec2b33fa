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

  // `?autoplay&levels=3&seed=1` -> `--autoplay --levels 3 --seed 1`.
  function argumentsOf(query) {
    const args = ["--data-dir", dataFolder];
    for (const [name, value] of new URLSearchParams(query)) {
      if (!(name in pageOptions)) {
        console.error(`?${name}: not an option of the page (${Object.keys(pageOptions).join(", ")})`);
        continue;
      }
      args.push("--" + name);
      if (pageOptions[name]) args.push(value);
    }
    return args;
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
    preRun: [mountDataFolder],
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    gateholdStorage: storage,
    gateholdShowResult(line) {
      result.textContent = line;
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

  // Some phone browsers zoom on a pinch whatever the page's viewport says.
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch((error) => console.error(`Offline start: ${error}`));
  }
})();
