// The page's service worker: every file of one build, kept in one cache named after that build,
// so a second visit starts with the network off. The build writes VERSION (a digest of all the
// page's files) and FILES in here (web/service-worker.cmake).
//
// A new build is fetched whole into a cache of its own while the old one goes on serving; it
// takes over only when no page of the old build is open, or when a page starts and finds it
// waiting (the page asks it to take over before it loads the game, then reloads). Its first act
// is to drop every older cache, so a page never gets files of two builds.
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "quarvelin-" + VERSION;

self.addEventListener("install", event => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // Past the browser's own cache: the server revalidates each file (ETag, Last-Modified).
        await cache.addAll(FILES.map(file => new Request(file, { cache: "no-cache" })));
    })());
});

self.addEventListener("activate", event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name !== CACHE && name.startsWith("quarvelin-")) await caches.delete(name);
    })());
});

self.addEventListener("message", event => {
    if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", event => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const hit = await cache.match(request, { ignoreSearch: true });
        return hit || fetch(request);
    })());
});
