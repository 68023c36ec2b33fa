// Keeps the page's files so that the game starts without a network after its first visit. Online, every
// file comes fresh from the server (and refreshes the copy); offline, the kept copy answers.
"use strict";

const cacheName = "gatehold";
const files = [
  "./",
  "index.html",
  "page.js",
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
      .then((cache) => cache.addAll(files))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          // Kept without the query: `?autoplay` and a plain visit are the same page.
          const url = new URL(event.request.url);
          url.search = "";
          caches.open(cacheName).then((cache) => cache.put(url, copy));
        }
        return response;
      })
      .catch(() => caches.match(event.request, { ignoreSearch: true })),
  );
});
