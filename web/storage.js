// The game's data folder kept in IndexedDB: read once before the game starts, and written through after
// every store write (the game calls sync), when the page is hidden and when it is closed. A write that
// fails, or that IndexedDB never answers (a site's data cleared under it), is noticed within seconds and
// tried again, with longer waits, until one lands: the game shows the player that progress is not being
// saved (`failing`) while none does, and no later write is ever dropped.
"use strict";

(function () {
  // A write of a few small files takes milliseconds; one not answered by then never will be.
  const answerWithinMs = 3000;
  const firstRetryMs = 1000;
  const longestRetryMs = 8000;

  const body = document.body;

  const storage = {
    folder: "",
    failing: false,
    // The write in flight (a number counted up per write) and whether another is wanted after it.
    writing: 0,
    again: false,
    started: 0,
    retry: 0,
    retryMs: firstRetryMs,
    writes: 0,

    // Before main(): mounts `folder` and fills it with what the last visit stored.
    mount(folder) {
      this.folder = folder;
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      addRunDependency("gatehold-data");
      FS.syncfs(true, (error) => {
        if (error) console.error(`Storage: cannot read ${folder} from IndexedDB: ${error}`);
        removeRunDependency("gatehold-data");
      });
    },

    // Writes the folder to IndexedDB now, or right after the write in flight; while writes fail, at the
    // next retry, which takes every change made until then.
    sync() {
      if (!this.folder) return;
      if (this.writing || this.retry) {
        this.again = true;
        return;
      }
      this.again = false;
      const write = ++this.started;
      this.writing = write;
      this.show("writing");
      const silence = `no answer within ${answerWithinMs / 1000} s`;
      const unanswered = setTimeout(() => this.done(write, silence), answerWithinMs);
      const answered = (error) => {
        clearTimeout(unanswered);
        this.done(write, error);
      };
      try {
        FS.syncfs(false, answered);
      } catch (error) {
        answered(error);
      }
    },

    done(write, error) {
      // A write given up on may still answer: the one in flight is another by then.
      if (write !== this.writing) return;
      this.writing = 0;
      if (error) return this.fail(error);
      this.writes += 1;
      body.dataset.storageWrites = String(this.writes);
      if (this.failing) console.log(`Storage: ${this.folder} is written to IndexedDB again`);
      this.failing = false;
      this.retryMs = firstRetryMs;
      if (this.again) return this.sync();
      this.show("written");
    },

    fail(error) {
      if (!this.failing) {
        console.error(`Storage: cannot write ${this.folder} to IndexedDB (${error}): trying again`);
      }
      this.failing = true;
      this.show("failing");
      this.forgetConnection();
      this.retry = setTimeout(() => {
        this.retry = 0;
        this.sync();
      }, this.retryMs);
      this.retryMs = Math.min(this.retryMs * 2, longestRetryMs);
    },

    // The connection IDBFS keeps may be dead (the site's data was cleared): the next write opens a new one.
    forgetConnection() {
      const connection = IDBFS.dbs[this.folder];
      if (!connection) return;
      delete IDBFS.dbs[this.folder];
      try {
        connection.close();
      } catch (error) {
        // Closed already.
      }
    },

    show(state) {
      body.dataset.storage = state;
    },
  };

  // A phone may end a hidden page without another event: what the game stored goes now.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") storage.sync();
  });
  window.addEventListener("pagehide", () => storage.sync());

  Module.gateholdStorage = storage;
})();
