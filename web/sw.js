// Keeps the game playable offline: every file of the page is cached when it
// is fetched, and the cache answers when the network does not. The network
// goes first, so a new build is picked up on the next visit that is online.
const CACHE = 'curbside-page';
const PAGE = ['./', 'index.html', 'curbside.js', 'curbside.wasm', 'curbside.data',
              'manifest.webmanifest', 'icon-128.png', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then((hit) => hit || Response.error())));
});
