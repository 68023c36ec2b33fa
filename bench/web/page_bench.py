#!/usr/bin/env python3
"""The web build's figures: what a phone downloads (gzip) and how long from navigation to the first drawn
menu frame in headless Chromium (SwiftShader, no GPU), on a first visit and on a return visit that the
service worker answers; then a phone's screen (390 x 844 CSS pixels at pixel ratio 3, touch, the CPU
throttled 4x through the DevTools protocol): the first menu frame, the drawing buffer the render scale
chose, and the frame rate and 95th percentile frame interval in a played level, with where a frame's time
goes: the page's main thread (all its tasks, and of them the game's script) and the GPU process's main
thread (where a browser without a GPU rasterises WebGL in software), from a DevTools trace of the played
level. Run after scripts/web --no-serve; prints the figures and the targets. An argument names another
page folder (a copy of another build's build/web, to compare the two in turn on a busy machine)."""

import gzip
import json
import os
import pathlib
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
PAGE = ROOT / "build" / "web"
TRANSFER_TARGET = 4 * 1024 * 1024
FIRST_FRAME_TARGET = 2.0
RUNS = 5
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
THROTTLE = 4
PHONE_FIRST_FRAME_TARGET = 1.0
FPS_TARGET = 55
P95_TARGET_MS = 20
# Seconds of play before the frames are counted (the menu, the level's start), and how long they are.
SETTLE_SECONDS = 4
MEASURE_SECONDS = 10


def transfer_sizes(page):
    """Gzip size of every file the page loads before it can draw."""
    sizes = {}
    for name in ["gatehold.wasm", "gatehold.data", "gatehold.js", "index.html", "page.js", "page.css"]:
        sizes[name] = len(gzip.compress((page / name).read_bytes(), compresslevel=9))
    return sizes


class Browser:
    """Headless Chromium over its DevTools pipe (descriptors 3 and 4, zero-ended JSON messages)."""

    def __init__(self, profile, metrics=None):
        to_browser, self.commands = os.pipe()
        self.answers, from_browser = os.pipe()

        def pipes():
            commands, answers = os.dup(to_browser), os.dup(from_browser)
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self.process = subprocess.Popen(
            ["chromium-headless-shell", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-pipe", f"--user-data-dir={profile}", "--window-size=540,960", "about:blank"],
            preexec_fn=pipes, close_fds=False, start_new_session=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self.received = b""
        self.events = []
        self.last_id = 0
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride",
                  metrics or {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False})
        if metrics and metrics.get("mobile"):
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def call(self, method, params=None, browser_wide=False):
        """The answer to one command; `browser_wide` sends it to the browser rather than the page."""
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params or {}}
        if self.session and not method.startswith("Target.") and not browser_wide:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            answer = self.next_message(method)
            if answer.get("id") == self.last_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]
            self.events.append(answer)

    def next_message(self, waiting_for):
        while b"\0" not in self.received:
            chunk = os.read(self.answers, 1 << 20)
            if not chunk:
                raise RuntimeError(f"{waiting_for}: the browser is gone")
            self.received += chunk
        text, _, self.received = self.received.partition(b"\0")
        return json.loads(text)

    def trace(self, categories, during):
        """The trace events of every process while `during()` runs, and what it returned."""
        self.events = []
        self.call("Tracing.start", {"traceConfig": {"includedCategories": categories},
                                    "transferMode": "ReportEvents"}, browser_wide=True)
        result = during()
        self.call("Tracing.end", browser_wide=True)
        while not any(event.get("method") == "Tracing.tracingComplete" for event in self.events):
            self.events.append(self.next_message("Tracing.end"))
        collected = [item for event in self.events if event.get("method") == "Tracing.dataCollected"
                     for item in event["params"]["value"]]
        self.events = []
        return collected, result

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        return result.get("result", {}).get("value")

    def first_frame(self, url, timeout=60):
        """Seconds from the navigation's start to the page's first drawn frame."""
        self.evaluate("window.replaced = true")
        self.call("Page.navigate", {"url": url})
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate("!window.replaced && document.body && document.body.dataset.firstFrame")
            if value:
                return float(value) / 1000
            time.sleep(0.02)
        raise RuntimeError(f"{url}: no frame within {timeout} s")

    def close(self):
        # The browser runs under a wrapper script: its whole group stops.
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait()
        deadline = time.time() + 5
        while time.time() < deadline:
            try:
                os.killpg(self.process.pid, 0)
            except ProcessLookupError:
                return
            time.sleep(0.01)


# Every display refresh's time for `seconds`, in milliseconds, from the page's own animation frames.
FRAME_TIMES = """new Promise((resolve) => {
  const times = [];
  const tick = (now) => {
    times.push(now);
    if (now - times[0] < %d) requestAnimationFrame(tick); else resolve(times);
  };
  requestAnimationFrame(tick);
})"""


TRACE_CATEGORIES = ["toplevel", "devtools.timeline", "gpu"]
# The outermost task of a thread's loop, and the script a frame of the page runs.
TASK = "ThreadControllerImpl::RunTask"
SCRIPT = {"FunctionCall", "FireAnimationFrame", "TimerFire", "EventDispatch"}


def busy_per_frame(events, frames):
    """Milliseconds per frame of the page's main thread (all its tasks, and the script among them) and of
    the GPU process's main thread, from trace events, where `frames` frames were drawn."""
    threads = {(event["pid"], event["tid"]): event["args"]["name"] for event in events
               if event.get("ph") == "M" and event["name"] == "thread_name"}
    busy = {"page": 0.0, "script": 0.0, "gpu": 0.0}
    outermost_script = []
    for event in events:
        if event.get("ph") != "X":
            continue
        thread = threads.get((event["pid"], event["tid"]))
        milliseconds = event.get("dur", 0) / 1000
        if thread == "CrRendererMain" and event["name"] == TASK:
            busy["page"] += milliseconds
        elif thread == "CrRendererMain" and event["name"] in SCRIPT:
            outermost_script.append((event["ts"], event["ts"] + event.get("dur", 0)))
        elif thread == "CrGpuMain" and event["name"] == TASK:
            busy["gpu"] += milliseconds
    # Script inside script (a callback run from a callback) counts once.
    end = 0
    for start, stop in sorted(outermost_script):
        if start >= end:
            busy["script"] += (stop - start) / 1000
            end = stop
    return {key: value / max(frames, 1) for key, value in busy.items()}


def phone_first_frame(url):
    """Seconds to the first menu frame of a phone's first visit (a profile of its own)."""
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(profile, PHONE)
        try:
            browser.call("Emulation.setCPUThrottlingRate", {"rate": THROTTLE})
            return browser.first_frame(url)
        finally:
            browser.close()


def phone_figures(url):
    """The phone's drawing buffer, frames per second, p95 frame interval (ms) and where a frame's time went
    (busy_per_frame, from a trace of the second half of the measured time)."""
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(profile, PHONE)
        try:
            browser.call("Emulation.setCPUThrottlingRate", {"rate": THROTTLE})
            browser.first_frame(url)
            time.sleep(SETTLE_SECONDS)
            buffer = browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
            # Measured untraced first: tracing costs the page time of its own.
            times = browser.evaluate(FRAME_TIMES % (MEASURE_SECONDS * 1000))
            events, traced = browser.trace(TRACE_CATEGORIES, lambda: browser.evaluate(FRAME_TIMES % 3000))
        finally:
            browser.close()
    intervals = sorted(b - a for a, b in zip(times, times[1:]))
    fps = len(intervals) / ((times[-1] - times[0]) / 1000)
    p95 = intervals[min(len(intervals) - 1, int(0.95 * len(intervals)))]
    return buffer, fps, p95, busy_per_frame(events, len(traced) - 1)


def main():
    page = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else PAGE
    if not (page / "gatehold.wasm").exists():
        sys.exit(f"No web build in {page}: run scripts/web --no-serve first")
    sizes = transfer_sizes(page)
    total = sum(sizes.values())
    for name, size in sizes.items():
        print(f"transfer {name:16} {size / 1024:9.1f} KiB gzip")
    print(f"transfer total            {total / 1024 / 1024:9.2f} MiB gzip (target < {TRANSFER_TARGET / 1024 / 1024:.0f} MiB)")

    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", str(page)],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        port = server.stdout.readline().split(" port ")[1].split()[0]
        url = f"http://127.0.0.1:{port}/index.html"
        first, again = [], []
        for _ in range(RUNS):
            with tempfile.TemporaryDirectory() as profile:
                browser = Browser(profile)
                try:
                    first.append(browser.first_frame(url))
                    browser.evaluate("navigator.serviceWorker.ready")
                    again.append(browser.first_frame(url))
                finally:
                    browser.close()
        for label, times in [("first visit", first), ("return visit", again)]:
            print(f"first menu frame, {label:12} median {statistics.median(times):.2f} s"
                  f" (runs: {', '.join(f'{t:.2f}' for t in times)}; target < {FIRST_FRAME_TARGET:.0f} s)")
        phone = f"{PHONE['width']}x{PHONE['height']} at ratio {PHONE['deviceScaleFactor']}, CPU throttled {THROTTLE}x"
        played = url + "?autoplay&levels=1&seed=1"
        # A throttled start varies with what else the machine runs: the mean of several.
        firsts = [phone_first_frame(played) for _ in range(RUNS)]
        print(f"{phone}: first menu frame mean {statistics.mean(firsts):.2f} s"
              f" (runs: {', '.join(f'{t:.2f}' for t in firsts)}; target < {PHONE_FIRST_FRAME_TARGET:.0f} s)")
        buffer, fps, p95, busy = phone_figures(played)
        print(f"{phone}: drawing buffer {buffer[0]}x{buffer[1]} ({buffer[0] * buffer[1] / 1e6:.2f} million pixels)")
        print(f"{phone}: played level {fps:.1f} fps (target >= {FPS_TARGET}),"
              f" p95 frame interval {p95:.1f} ms (target <= {P95_TARGET_MS})")
        # The GPU process's main thread runs the page's WebGL commands and waits there on the software
        # rasteriser's threads: near a whole frame when they hold the frame rate back, little when not.
        print(f"{phone}: per frame, traced: page's main thread {busy['page']:.1f} ms (script {busy['script']:.1f} ms),"
              f" GPU process's main thread {busy['gpu']:.1f} ms (WebGL, and waits on the rasteriser)")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
