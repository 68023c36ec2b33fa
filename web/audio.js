// The game's sound output in the page. The game mixes its voices (the same mixer as natively) into chunks
// of mono samples at its own rate; an audio worklet plays them on the browser's audio thread, a few
// chunks ahead, so that a busy frame on the main thread does not break the sound. Where the browser has
// no worklet, a script processor asks for the samples on the main thread instead.
// A browser starts an audio context suspended until the player touches the page, and suspends it again
// for a call or another app's sound: every touch, click or key resumes it (the end of a touch, the event
// a browser counts as the player's gesture; its start is not one).
// The game opens the sound in its first frame: the context is made just after that frame (making it
// holds a phone's main thread for tens of milliseconds), and the worklet or processor once the context
// first runs (until then nothing could be heard, and a page never touched starts no audio thread).
"use strict";

(function () {
  // Chunks queued ahead of the one playing: about 46 ms of sound at 512 samples of 44.1 kHz.
  const chunksAhead = 4;
  const processorFrames = 1024;
  const gestures = ["touchend", "pointerup", "click", "keydown"];

  const audio = {
    context: null,
    // The timer that makes the context, until it has.
    opening: null,
    output: "",
    paused: false,
    // For the page's tests: chunks the worklet has played, and the loudest sample handed to the output.
    chunksPlayed: 0,
    loudest: 0,
    mix: null,

    // Starts the output: `mix(count)` gives the next `count` samples. False where the page has no sound.
    open(sampleRate, chunkFrames, mix) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      this.mix = (count) => {
        const samples = mix(count);
        for (const sample of samples) this.loudest = Math.max(this.loudest, Math.abs(sample));
        return samples;
      };
      this.opening = setTimeout(() => this.makeContext(Context, sampleRate, chunkFrames), 0);
      return true;
    },

    makeContext(Context, sampleRate, chunkFrames) {
      this.opening = null;
      try {
        this.context = new Context({ sampleRate, latencyHint: "interactive" });
      } catch (error) {
        console.log(`Sound: no audio context at ${sampleRate} Hz (${error}): the game plays silently`);
        return;
      }
      const context = this.context;
      const startOutput = () => {
        if (context.state !== "running" || this.context !== context) return;
        context.removeEventListener("statechange", startOutput);
        this.startOutput(chunkFrames);
      };
      context.addEventListener("statechange", startOutput);
      startOutput();
      for (const gesture of gestures) {
        window.addEventListener(gesture, () => this.resume(), { capture: true, passive: true });
      }
      if (this.paused) context.suspend().catch(() => {});
      else this.resume();
    },

    startOutput(chunkFrames) {
      const worklet = this.context.audioWorklet;
      if (!worklet || !window.AudioWorkletNode) return this.startProcessor();
      worklet
        .addModule("audio-worklet.js")
        .then(() => this.startWorklet(chunkFrames))
        .catch((error) => {
          console.log(`Sound: no audio worklet (${error}): mixed on the page's thread`);
          this.startProcessor();
        });
    },

    startWorklet(chunkFrames) {
      const context = this.context;
      if (!context) return;
      const node = new AudioWorkletNode(context, "gatehold-output", {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [1],
      });
      const send = () => {
        // A copy the worklet takes over: the mixer's buffer is the game's memory.
        const chunk = new Float32Array(this.mix(chunkFrames));
        node.port.postMessage(chunk, [chunk.buffer]);
      };
      node.port.onmessage = () => {
        this.chunksPlayed += 1;
        // Once closed, the game's mixer is gone.
        if (this.context === context) send();
      };
      for (let chunk = 0; chunk < chunksAhead; ++chunk) send();
      node.connect(context.destination);
      this.output = "worklet";
    },

    startProcessor() {
      const context = this.context;
      if (!context) return;
      const node = context.createScriptProcessor(processorFrames, 0, 1);
      node.onaudioprocess = (event) => {
        if (this.context === context) event.outputBuffer.getChannelData(0).set(this.mix(processorFrames));
      };
      node.connect(context.destination);
      this.output = "script-processor";
    },

    resume() {
      const context = this.context;
      if (!context || this.paused || context.state === "running" || context.state === "closed") return;
      // Refused without the player's gesture: the next one tries again.
      context.resume().catch(() => {});
    },

    // The game went to the background (true) or came back.
    setPaused(paused) {
      this.paused = paused;
      if (!this.context) return;
      if (paused) this.context.suspend().catch(() => {});
      else this.resume();
    },

    close() {
      clearTimeout(this.opening);
      const context = this.context;
      this.context = null;
      if (context) context.close().catch(() => {});
    },
  };

  Module.gateholdAudio = audio;
})();
