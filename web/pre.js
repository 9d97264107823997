// Runs inside quarvelin.js, before the game's main(): the saves and the one tab that plays, the
// first touch, the phone's keyboard, Back, the screen reader, vibration, moving progress.
// What the player must be told appears in the page's notice (Module.qvNotice, web/shell.html), in
// the player's language: each is an English phrase, marked phrase("...") for tools/texts.sh, that
// the page translates (window.qvWords). The console's lines stay English.

function phrase(english) {
    return english;
}
// The English of a phrase with its %s filled, as the console prints it.
function englishOf(english, args) {
    return window.qvWords ? window.qvWords.fill(english, args) : english;
}

// --- One tab plays at a time. ---
// The game runs only in the tab that holds the lock "quarvelin-play" (Web Locks; a
// BroadcastChannel where a browser has none). A second tab says the game is open elsewhere and
// offers to take over; the tab it takes over from stops playing and saving at once.
(function () {
    var name = "quarvelin-play";
    var stopped = false;

    function lose() {
        if (stopped) return;
        stopped = true;
        Module.qvTurnLost = true;
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (context) context.suspend();
        console.log("Another tab took over the game");
        Module.qvElsewhere && Module.qvElsewhere(phrase("The game is now open in another tab."), phrase("Play here"), function () {
            location.reload();
        });
    }

    function withLocks(granted) {
        var hold = function () {
            granted();
            return new Promise(function () {});  // held until the tab closes
        };
        navigator.locks.request(name, { ifAvailable: true }, function (lock) {
            if (lock) return hold();
            console.log("The game is open in another tab");
            Module.qvElsewhere(phrase("The game is open in another tab."), phrase("Play here"), function () {
                navigator.locks.request(name, { steal: true }, hold).catch(lose);
            });
            return null;
        }).catch(lose);
    }

    // Without Web Locks: the playing tab answers "playing" to a newcomer's "hello", and stops
    // when told "take-over".
    function withChannel(granted) {
        var channel = new BroadcastChannel(name), playing = false, answered = false;
        channel.onmessage = function (e) {
            if (e.data === "hello" && playing) channel.postMessage("playing");
            else if (e.data === "playing") answered = true;
            else if (e.data === "take-over" && playing) {
                playing = false;
                lose();
            }
        };
        var play = function () {
            playing = true;
            granted();
        };
        channel.postMessage("hello");
        setTimeout(function () {
            if (!answered) return play();
            console.log("The game is open in another tab");
            Module.qvElsewhere(phrase("The game is open in another tab."), phrase("Play here"), function () {
                channel.postMessage("take-over");
                play();
            });
        }, 200);
    }

    Module.qvTakeTurn = function (granted) {
        if (navigator.locks && navigator.locks.request) withLocks(granted);
        else if (typeof BroadcastChannel === "function") withChannel(granted);
        else granted();
    };
})();

// --- The saves. ---
// The data folder (SDL's preference folder, /libsdl/Quarvelin/Quarvelin) lives in memory and in
// IndexedDB (the database "/libsdl", store "FILE_DATA", one record per file: {timestamp, mode,
// contents}). It is read in before main() runs, so the first scene already sees the player's
// progress, and written back after every change (engine::Files calls Module.qvPersist): the
// files that changed since the last write-back, all in one IndexedDB transaction, so a closed
// tab keeps the old set or the new.
//
// A write-back never lowers what another tab raised since this tab read it: each record is read
// again inside the transaction, and where it is no longer what this tab last saw, the levels
// reached and the stars keep the higher value, the purses and the score take this tab's change
// on top of the other's, and any other file takes this tab's text.
(function () {
    var root = "/libsdl", storeName = "FILE_DATA";
    var db = null;
    var base = new Map();  // path -> the text this tab last read from or wrote to IndexedDB
    var writing = false, again = false, told = null;

    var rising = /^(QuarvelinLevel\d*|BM_Level|BM_Star\d+)\.txt$/;
    var adding = /^(BM_Gold|BM_Diamond|BM_Score)\.txt$/;
    var int32 = /^\s*[+-]?\d{1,10}\s*$/;
    var decoder = new TextDecoder(), encoder = new TextEncoder();

    function number(text) {
        if (typeof text !== "string" || !int32.test(text)) return null;
        var n = Number(text.trim());
        return n >= -2147483648 && n <= 2147483647 ? n : null;
    }
    // What to store for `path` when IndexedDB holds `remote` and this tab read `old` and now has
    // `mine` (null: no such file).
    function merge(path, old, mine, remote) {
        if (remote === old || remote === null || mine === null) return mine;
        var file = path.slice(path.lastIndexOf("/") + 1);
        var m = number(mine), r = number(remote);
        if (m === null || r === null) return mine;
        if (rising.test(file)) return String(Math.max(m, r));
        if (adding.test(file)) {
            var o = number(old) || 0;
            return String(Math.min(2147483647, Math.max(-2147483648, r + (m - o))));
        }
        return mine;
    }
    Module.qvMergeSave = merge;

    function tell(kind, english, args) {
        if (told === kind) return;
        told = kind;
        console.warn("Saves: " + englishOf(english, args));
        if (Module.qvNotice) Module.qvNotice(english, args);
    }
    // The page speaks the language the game's settings.json names (the player's choice).
    function followLanguage() {
        if (!window.qvWords) return;
        var text = null;
        try { text = FS.readFile(root + "/Quarvelin/Quarvelin/settings.json", { encoding: "utf8" }); } catch (e) {}
        if (text !== null) window.qvWords.use(text);
    }

    function open(done) {
        var request;
        try {
            request = indexedDB.open(root, 21);  // the version IDBFS used: the old saves read on
        } catch (e) {
            return done(e);
        }
        request.onupgradeneeded = function () {
            var d = request.result;
            var store = d.objectStoreNames.contains(storeName)
                ? request.transaction.objectStore(storeName)
                : d.createObjectStore(storeName);
            if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
        };
        request.onsuccess = function () {
            db = request.result;
            db.onversionchange = function () { db.close(); db = null; };
            done(null);
        };
        request.onerror = function (e) {
            e.preventDefault();
            done(request.error || new Error("IndexedDB refused"));
        };
        request.onblocked = function () { done(new Error("IndexedDB is blocked")); };
    }

    function textOf(contents) {
        return contents instanceof Uint8Array || ArrayBuffer.isView(contents) ? decoder.decode(contents) : null;
    }

    // Every file under the data folder in memory, but the temporaries of a replace.
    function localFiles() {
        var out = new Map();
        (function walk(dir) {
            var names;
            try { names = FS.readdir(dir); } catch (e) { return; }
            names.forEach(function (n) {
                if (n === "." || n === "..") return;
                var p = dir + "/" + n, st = FS.stat(p);
                if (FS.isDir(st.mode)) walk(p);
                else if (FS.isFile(st.mode) && n.indexOf(".tmp.") < 0) out.set(p, FS.readFile(p, { encoding: "utf8" }));
            });
        })(root);
        return out;
    }

    function writeLocal(path, text) {
        FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
        FS.writeFile(path, text);
    }

    function load(done) {
        if (typeof indexedDB === "undefined" || !indexedDB) {
            tell("none", phrase("Progress cannot be kept: this browser gives the game no storage. Play goes on, but it ends when the page closes."));
            return done();
        }
        if (navigator.storage && navigator.storage.persist)
            navigator.storage.persist().then(function (kept) {
                console.log("Saves: the browser " + (kept ? "keeps" : "may clear") + " the game's storage");
            }, function () {});
        open(function (error) {
            if (error) {
                tell("refused", phrase("Progress cannot be kept: this browser refuses the game storage (%s). Play goes on."), [error.name || error]);
                return done();
            }
            var tx;
            try {
                tx = db.transaction([storeName], "readonly");
            } catch (e) {
                tell("refused", phrase("Progress cannot be kept: the game's storage cannot be read (%s). Play goes on."), [e.name]);
                return done();
            }
            var request = tx.objectStore(storeName).openCursor();
            request.onsuccess = function () {
                var cursor = request.result;
                if (!cursor) return;
                var path = String(cursor.key), entry = cursor.value || {};
                if (path.indexOf(root + "/") === 0) {
                    var text = textOf(entry.contents);
                    try {
                        if (text !== null) {
                            writeLocal(path, text);
                            base.set(path, text);
                        } else {
                            FS.mkdirTree(path);
                        }
                    } catch (e) {
                        console.warn("Saves: " + path + " could not be restored (" + e + ")");
                    }
                }
                cursor.continue();
            };
            tx.oncomplete = function () {
                followLanguage();
                done();
            };
            tx.onabort = tx.onerror = function (e) {
                if (e && e.preventDefault) e.preventDefault();
                tell("refused", phrase("Progress cannot be kept: the game's storage cannot be read (%s). Play goes on."), [tx.error && tx.error.name]);
                done();
            };
        });
    }

    function writeBack(finished) {
        var mine = localFiles(), changed = [];
        mine.forEach(function (text, path) {
            if (base.get(path) !== text) changed.push(path);
        });
        base.forEach(function (text, path) {
            if (!mine.has(path)) changed.push(path);
        });
        if (!changed.length) return finished(null);
        var tx;
        try {
            tx = db.transaction([storeName], "readwrite");
        } catch (e) {
            return finished(e);
        }
        var store = tx.objectStore(storeName), stored = new Map(), folders = new Set();
        changed.forEach(function (path) {
            var old = base.has(path) ? base.get(path) : null;
            var local = mine.has(path) ? mine.get(path) : null;
            var get = store.get(path);
            get.onsuccess = function () {
                var remote = get.result ? textOf(get.result.contents) : null;
                var text = merge(path, old, local, remote);
                stored.set(path, text);
                if (text === null) {
                    if (remote === old) store.delete(path);
                    else stored.set(path, remote);  // another tab wrote it since: it stays
                    return;
                }
                store.put({ timestamp: new Date(), mode: 33206, contents: encoder.encode(text) }, path);
                // The folders above it, as IDBFS keeps them, so that an older page reads the file too.
                for (var dir = path.slice(0, path.lastIndexOf("/")); dir.length > root.length; dir = dir.slice(0, dir.lastIndexOf("/"))) {
                    if (folders.has(dir)) break;
                    folders.add(dir);
                    store.put({ timestamp: new Date(), mode: 16895 }, dir);
                }
            };
        });
        tx.oncomplete = function () {
            stored.forEach(function (text, path) {
                if (text === null) base.delete(path);
                else base.set(path, text);
                // Another tab's raise comes back into memory, unless the game wrote the file again.
                var now = localFiles().get(path);
                var sent = mine.has(path) ? mine.get(path) : undefined;
                if (text !== null && text !== sent && now === sent) writeLocal(path, text);
            });
            finished(null);
        };
        tx.onabort = tx.onerror = function (e) {
            if (e && e.preventDefault) e.preventDefault();
            finished(tx.error || new Error("the write was aborted"));
        };
    }

    // One write-back at a time; changes made meanwhile go in the next one. A failed one leaves
    // the files as changed: the next save tries them all again.
    Module.qvPersist = function () {
        if (Module.qvTurnLost) return;
        followLanguage();  // a choice on the home screen shows on the page at once
        if (writing) {
            again = true;
            return;
        }
        writing = true;
        var finished = function (error) {
            writing = false;
            if (error) {
                var full = error.name === "QuotaExceededError";
                if (full) tell("full", phrase("Progress cannot be kept: the storage for the game on this device is full. Play goes on; the game keeps trying."));
                else tell("failed", phrase("Progress cannot be kept: the browser refused to store it (%s). Play goes on; the game keeps trying."), [error.name || error]);
            } else if (told === "full" || told === "failed") {
                told = null;
                console.log("Saves: progress is kept again");
                if (Module.qvNotice) Module.qvNotice("");
            }
            if (again) {
                again = false;
                Module.qvPersist();
            }
        };
        // After the frame that saved: every file it changed goes in the same transaction.
        queueMicrotask(function () {
            if (db) return writeBack(finished);
            if (typeof indexedDB === "undefined" || !indexedDB) return finished(null);
            open(function (error) {
                if (error) return finished(error);
                writeBack(finished);
            });
        });
    };
    // True while a change is being written to IndexedDB.
    Module.qvSaving = function () {
        return writing || again;
    };

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        FS.mkdir(root);
        addRunDependency("qv-saves");
        Module.qvTakeTurn(function () {
            load(function () { removeRunDependency("qv-saves"); });
        });
    });
})();

// Browsers keep sound off until the player touches the page; SDL's audio context is resumed by
// the first touch, click or key (touchend, not touchstart: only the end of a tap unlocks it).
(function () {
    function unlock() {
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (context && context.state === "suspended" && !Module.qvTurnLost) context.resume();
    }
    ["touchend", "pointerup", "mouseup", "keydown"].forEach(function (type) {
        window.addEventListener(type, unlock, true);
    });
})();

// --- The phone's keyboard. ---
// A phone shows its keyboard only for a text field of the page, so while one of the game's text
// inputs has the focus a field of the page has it too, and what is typed there goes to the game
// (Module.ccall qv_type / qv_key / qv_compose). Its keys stop here: the game must not see them
// twice through SDL's own key events. Text a predictive keyboard is still composing is shown in
// the game's field as it grows (qv_compose) and becomes typed text when the keyboard commits it.
// iOS brings the keyboard up only for a focus given inside the touch's own handler: the game
// asks for it during its frame, so the field is focused at the next touchend over a text input
// of the game as well (Module.qvTextInputAt).
(function () {
    var field = null, composing = false, kind = "text";
    function call(fn, types, args) {
        Module.ccall(fn, null, types, args);
    }
    function make() {
        field = document.createElement("textarea");
        field.setAttribute("aria-hidden", "true");
        field.setAttribute("autocomplete", "off");
        // 16 px, or some phones zoom in on the field.
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;" +
            "font-size:16px;border:0;padding:0;resize:none;pointer-events:none";
        ["keypress", "keyup"].forEach(function (type) {
            field.addEventListener(type, function (e) { e.stopPropagation(); });
        });
        field.addEventListener("keydown", function (e) {
            e.stopPropagation();
            if (composing || e.isComposing) return;
            if (e.key === "Backspace") {
                call("qv_key", ["number"], [0]);
                e.preventDefault();
            } else if (e.key === "Enter") {
                call("qv_key", ["number"], [1]);
                e.preventDefault();
            }
        });
        field.addEventListener("compositionstart", function () { composing = true; });
        field.addEventListener("compositionupdate", function (e) {
            call("qv_compose", ["string"], [e.data || ""]);
        });
        field.addEventListener("compositionend", function (e) {
            composing = false;
            call("qv_compose", ["string"], [""]);
            if (e.data) call("qv_type", ["string"], [e.data]);
            field.value = "";
        });
        field.addEventListener("input", function (e) {
            if (composing || e.isComposing) return;
            if (e.inputType === "deleteContentBackward") call("qv_key", ["number"], [0]);
            else if (e.inputType === "insertLineBreak") call("qv_key", ["number"], [1]);
            else if (e.data) call("qv_type", ["string"], [e.data]);
            field.value = "";
        });
        document.body.appendChild(field);
    }
    function configure() {
        // An e-mail field asks for the e-mail keyboard, without capitals or corrections.
        var email = kind === "email";
        field.setAttribute("inputmode", email ? "email" : "text");
        field.setAttribute("autocapitalize", email ? "off" : "sentences");
        field.setAttribute("autocorrect", email ? "off" : "on");
        field.setAttribute("spellcheck", email ? "false" : "true");
        field.setAttribute("enterkeyhint", kind === "multiline" ? "enter" : "next");
    }
    function focusNow() {
        if (!field) make();
        configure();
        field.value = "";
        field.focus({ preventScroll: true });
    }
    // focused: 0 none, 1 text, 2 e-mail, 3 several lines.
    Module.qvKeyboard = function (focused) {
        kind = focused === 2 ? "email" : focused === 3 ? "multiline" : "text";
        if (focused) {
            focusNow();
            setTimeout(function () { keepAbove(); }, 300);  // once the keyboard is up
        } else {
            composing = false;
            if (field) field.blur();
            Module.canvas.style.transform = "";
        }
    };
    // A touch that ends on one of the game's text inputs focuses the field inside its own handler.
    window.addEventListener("touchend", function (e) {
        var t = e.changedTouches && e.changedTouches[0];
        if (!t || !Module.calledRun) return;
        var canvas = Module.canvas, box = canvas.getBoundingClientRect();
        var x = (t.clientX - box.left) / box.width, y = (t.clientY - box.top) / box.height;
        var at = Module.ccall("qv_text_input_at", "number", ["number", "number"], [x, y]);
        if (at > 0) {
            kind = at === 2 ? "email" : at === 3 ? "multiline" : "text";
            focusNow();
        }
    }, true);
    // The keyboard covers the bottom of the page: the canvas moves up by as much as it would
    // hide of the focused field and its form's button (qv_keep_visible), never so far that the
    // field's top leaves the screen. `visible` is the height in CSS pixels the keyboard leaves
    // (the visual viewport's), or none to measure it.
    function keepAbove(visible) {
        if (!Module.calledRun) return 0;
        var canvas = Module.canvas, vv = window.visualViewport;
        var seen = visible !== undefined ? visible : vv ? vv.offsetTop + vv.height : window.innerHeight;
        var keep = Module.ccall("qv_keep_visible", "string", [], []);
        var shift = 0;
        if (keep && seen < window.innerHeight - 40) {
            canvas.style.transform = "";
            var box = canvas.getBoundingClientRect(), f = keep.split(" ").map(Number);
            var top = box.top + f[0] * box.height, bottom = box.top + f[1] * box.height;
            shift = Math.max(0, Math.min(bottom - seen + 8, top - 8));
        }
        canvas.style.transform = shift ? "translateY(" + (-shift) + "px)" : "";
        return shift;
    }
    if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", function () { keepAbove(); });
        window.visualViewport.addEventListener("scroll", function () { keepAbove(); });
    }
    Module.qvKeepAbove = keepAbove;
})();

// --- Back. ---
// The browser's Back (a phone's back gesture) goes to the previous screen as the game's own back
// buttons do. While the game runs the page keeps one entry of its own on top of the history:
// Back takes it off, and where the game has somewhere to go back to (qv_back_here: a panel to
// close, a previous screen) it gets a Back key and the entry is put back; on the home screen
// with no panel up the page goes back on, out of the game. Forward onto the entry changes
// nothing.
(function () {
    function guard() {
        if (history.state && history.state.qv) return;
        history.pushState({ qv: true }, "");
    }
    window.addEventListener("popstate", function (e) {
        if (e.state && e.state.qv) return;  // Forward onto our own entry: nothing to do
        if (!Module.calledRun || Module.qvTurnLost || !Module.ccall("qv_back_here", "number", [], [])) {
            history.back();  // nowhere to go in the game: Back leaves
            return;
        }
        Module.ccall("qv_key", null, ["number"], [2]);
        guard();
    });
    Module.qvScreen = function (scene, title) {
        guard();
        if (Module.qvTitle && title) Module.qvTitle(title);
        if (Module.qvAnnounce && title) Module.qvAnnounce(title);
    };
})();

// --- Vibration. ---
Module.qvVibrate = function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
};

// --- Moving progress between devices. ---
// The game writes the progress file; the page hands it to the browser as a download. Import
// asks for a file and gives its bytes to the game, which takes all of it or nothing.
(function () {
    Module.qvDownload = function (name, text) {
        var url = URL.createObjectURL(new Blob([text], { type: "application/octet-stream" }));
        var a = document.createElement("a");
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
        console.log("Progress file offered as a download: " + name);
    };
    var picker = null;
    Module.qvPickFile = function () {
        if (!picker) {
            picker = document.createElement("input");
            picker.type = "file";
            picker.accept = ".quarvelin,application/octet-stream,text/plain";
            picker.style.display = "none";
            picker.addEventListener("change", function () {
                var file = picker.files && picker.files[0];
                picker.value = "";
                if (!file) return;
                file.text().then(function (text) {
                    Module.ccall("qv_import_progress", null, ["string"], [text]);
                });
            });
            document.body.appendChild(picker);
        }
        picker.click();
    };
})();
