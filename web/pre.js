// Runs inside quarvelin.js, before the game's main(): the saves, the first touch, the loading bar.

// The data folder (SDL's preference folder, /libsdl/Quarvelin/Quarvelin) lives in IndexedDB.
// It is read in before main() runs, so the first scene already sees the player's progress,
// and written back after every change (engine::Files calls Module.qvPersist).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir("/libsdl");
    FS.mount(IDBFS, {}, "/libsdl");
    addRunDependency("qv-saves");
    FS.syncfs(true, function (error) {
        if (error) console.warn("Saves: IndexedDB could not be read (" + error + "); playing without saved progress");
        removeRunDependency("qv-saves");
    });
});

(function () {
    // One write-back at a time; changes made meanwhile go in the next one. IDBFS writes every
    // changed file in one IndexedDB transaction, so a closed tab keeps the old set or the new.
    var writing = false, again = false;
    Module.qvPersist = function () {
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        FS.syncfs(false, function (error) {
            writing = false;
            if (error) console.warn("Saves: IndexedDB could not be written (" + error + ")");
            if (again) {
                again = false;
                Module.qvPersist();
            }
        });
    };
    // True while a change is not yet in IndexedDB.
    Module.qvSaving = function () {
        return writing || again;
    };
})();

// Browsers keep sound off until the player touches the page; SDL's audio context is resumed by
// the first touch, click or key (touchend, not touchstart: only the end of a tap unlocks it).
(function () {
    function unlock() {
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (context && context.state === "suspended") context.resume();
    }
    ["touchend", "pointerup", "mouseup", "keydown"].forEach(function (type) {
        window.addEventListener(type, unlock, true);
    });
})();
