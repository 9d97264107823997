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

// A phone shows its keyboard only for a text field of the page, so while one of the game's text
// inputs has the focus a hidden field over the canvas has it too, and what is typed there goes
// to the game (Module.ccall qv_type / qv_key). Its keys stop here: the game must not see them
// twice through SDL's own key events.
(function () {
    var field = null, composing = false;
    function make() {
        field = document.createElement("textarea");
        field.setAttribute("autocapitalize", "sentences");
        field.setAttribute("aria-hidden", "true");
        // 16 px, or some phones zoom in on the field.
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;" +
            "font-size:16px;border:0;padding:0;resize:none;pointer-events:none";
        ["keypress", "keyup"].forEach(function (type) {
            field.addEventListener(type, function (e) { e.stopPropagation(); });
        });
        field.addEventListener("keydown", function (e) {
            e.stopPropagation();
            if (e.key === "Backspace" && !composing) {
                Module.ccall("qv_key", null, ["number"], [0]);
                e.preventDefault();
            } else if (e.key === "Enter" && !composing) {
                Module.ccall("qv_key", null, ["number"], [1]);
                e.preventDefault();
            }
        });
        field.addEventListener("compositionstart", function () { composing = true; });
        field.addEventListener("compositionend", function (e) {
            composing = false;
            if (e.data) Module.ccall("qv_type", null, ["string"], [e.data]);
            field.value = "";
        });
        field.addEventListener("input", function (e) {
            if (composing) return;
            if (e.inputType === "deleteContentBackward") Module.ccall("qv_key", null, ["number"], [0]);
            else if (e.data) Module.ccall("qv_type", null, ["string"], [e.data]);
            field.value = "";
        });
        document.body.appendChild(field);
    }
    Module.qvKeyboard = function (focused) {
        if (focused) {
            if (!field) make();
            field.value = "";
            field.focus({ preventScroll: true });
        } else if (field) {
            field.blur();
        }
    };
})();
