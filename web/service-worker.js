// Keeps the page's files so that the game starts at once after its first visit, whatever the network does
// (offline, an error or sign-in page, no answer at all): every file is answered from the kept copy of this
// version, without waiting on the network. Each build of the page has its own version, written in below
// at build time (a digest of its files). The browser looks for a new worker on every visit, in the
// background; a new one keeps a fresh copy of every file before it takes over, so the next visit runs the
// new version whole, never a mix of two.
"use strict";

const version = "@PAGE_VERSION@";
const cacheName = `gatehold-${version}`;
const files = [
  "./",
  "index.html",
  "page.js",
  "storage.js",
  "audio.js",
  "audio-worklet.js",
  "page.css",
  "gatehold.js",
  "gatehold.wasm",
  "gatehold.data",
  "manifest.webmanifest",
  "icon-192.png",
  "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      // Past the browser's own cache, which may still hold the files of the version before.
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

// The copies of older versions go once this one has taken over.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => names.filter((name) => name !== cacheName))
      .then((older) => Promise.all(older.map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // `?autoplay` and a plain visit are the same page.
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)),
  );
});
