// The game's sound on the browser's audio thread: plays the chunks of mixed samples the page sends, in
// order, and asks for the next one each time it has used one up. Silence while none is there.
"use strict";

class GateholdOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let written = 0;
    while (written < out.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const count = Math.min(out.length - written, chunk.length - this.offset);
      out.set(chunk.subarray(this.offset, this.offset + count), written);
      written += count;
      this.offset += count;
      if (this.offset === chunk.length) {
        this.chunks.shift();
        this.offset = 0;
        this.port.postMessage("played");
      }
    }
    return true;
  }
}

registerProcessor("gatehold-output", GateholdOutput);
