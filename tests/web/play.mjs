// Plays the browser build in headless Chromium the way a player on a phone does: touch only (CDP
// touch events), a 360 x 640 screen at device-pixel ratio 3, then a tall 390 x 844 one and a phone
// held sideways. Each case is a section below; screenshots of every step, the page's console and
// the measured figures go to the output folder.
//
//  - first visit: the page, the installability check, Home, world 1, level 1 won by swipes (the
//    screen reader's words), the touch targets of every screen, sound off kept over a reload;
//  - a second visit with the network off (the service worker), Back from a level to the map and
//    on to Home, Forward changing nothing, the pause panel after the tab was hidden;
//  - a battle won: a skill dragged by a second finger while the first holds the gun (its lift
//    fires nothing), the vibrations;
//  - the contact form: keys of one frame in order, text being composed, the e-mail keyboard, the
//    form kept above the keyboard, the message kept in the outbox with no network;
//  - two tabs: the second offers to take over, a save never lowers what another tab raised;
//  - storage: a full quota told once and play going on, no IndexedDB at all;
//  - in Vietnamese: a level won, the game's texts fit their boxes on every screen in the
//    browser's rendering, the page's own words (the other tab's notice, the upright hint, every
//    notice) in Vietnamese and within their boxes, and the page following a choice made in game;
//  - moving progress: the file exported, a damaged one refused, the good one taken whole;
//  - the figures: download, first frame (first visit, cached, Fast 3G with 4x CPU), frame work.
//
// Usage: node tests/web/play.mjs PAGE_FOLDER OUTPUT_FOLDER
// The browser is `chromium` on PATH, or the one QV_CHROMIUM names.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
    console.error("usage: node play.mjs PAGE_FOLDER OUTPUT_FOLDER");
    process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const assets = path.join(here, "..", "..", "assets");
const dataDir = "/libsdl/Quarvelin/Quarvelin/";

function findChromium() {
    if (process.env.QV_CHROMIUM) return process.env.QV_CHROMIUM;
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {}
    }
    throw new Error("no chromium on PATH (set QV_CHROMIUM)");
}

// The moves that win a shipped level, from its "; solution:" line.
function solutionOf(world, level) {
    const file = path.join(assets, "levels", "puzzle", world, String(level).padStart(2, "0") + ".txt");
    const line = fs.readFileSync(file, "utf8").split("\n").find(l => l.startsWith("; solution: "));
    if (!line) throw new Error(`${file} names no solution`);
    return line.slice("; solution: ".length).trim();
}

const median = xs => {
    const s = [...xs].sort((a, b) => a - b), m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const consoleLines = [];
const figures = {};
let step = 0;
const started = Date.now();
const note = text => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
const check = (ok, what) => {
    if (!ok) throw new Error(what);
};

const server = await serve(pageDir);
const origin = server.url.replace(/\/$/, "");
// What a phone downloads: the game's code, its glue and its assets, as a server sends them.
figures.downloadBytes = { raw: 0, gzip: 0, br: 0 };
for (const [file, sizes] of server.files)
    if (/\.(wasm|js|data)$/.test(file) && !file.endsWith("sw.js"))
        for (const kind of ["raw", "gzip", "br"]) figures.downloadBytes[kind] += sizes[kind].length;
const browser = await chromium.launch({
    executablePath: findChromium(),
    // The machine's network is closed: Chromium's own background connections stay off. WebGL
    // runs on SwiftShader where there is no GPU.
    args: [
        "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
        ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ],
});

const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Every vibration the page asks for, and nothing else of the device.
const recordVibrations = () => {
    window.qvVibrations = [];
    navigator.vibrate = ms => (window.qvVibrations.push(ms), true);
};

// One tab of the game, with the helpers a test plays it by.
async function open(context, name) {
    const page = await context.newPage();
    const lines = [];
    page.on("console", m => {
        lines.push(m.text());
        consoleLines.push(`[${name}] ${m.text()}`);
    });
    page.on("pageerror", e => consoleLines.push(`[${name}] PAGE ERROR: ` + (e.stack || e.message)));
    page.on("response", r => {
        if (r.status() >= 400) consoleLines.push(`[${name}] HTTP ${r.status()} ${r.url()}`);
    });
    const cdp = await context.newCDPSession(page);
    const tab = { page, cdp, lines, name };
    tab.call = (fn, ...args) =>
        page.evaluate(([fn, args]) => Module.ccall(fn, "string", args.map(() => "string"), args), [fn, args]);
    tab.count = name => page.evaluate(name => Module.ccall("qv_count", "number", ["string"], [name]), name);
    tab.scene = () => page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall("qv_scene", "string", [], []) : ""));
    tab.waitFor = async (what, test, timeoutMs = 20000) => {
        const until = Date.now() + timeoutMs;
        for (;;) {
            const value = await test();
            if (value) return value;
            if (Date.now() > until) throw new Error(`${name}: timed out waiting for ${what}`);
            await page.waitForTimeout(50);
        }
    };
    tab.waitScene = scene => tab.waitFor(`scene ${scene} (on ${scene})`, async () => (await tab.scene()) === scene);
    tab.shot = async label => {
        step += 1;
        const file = path.join(outDir, `${String(step).padStart(2, "0")}-${label}.png`);
        await page.screenshot({ path: file });
        note(`screenshot ${path.basename(file)}`);
    };
    tab.canvasBox = () => page.locator("#canvas").boundingBox();
    // Where an object is, in CSS pixels of the page.
    tab.pointOf = async object => {
        const at = await tab.waitFor(`${object} on screen`, () => tab.call("qv_screen_point", object));
        const [fx, fy] = at.split(" ").map(Number);
        const box = await tab.canvasBox();
        return { x: box.x + fx * box.width, y: box.y + fy * box.height };
    };
    tab.shown = async object => (await tab.call("qv_screen_point", object)) !== "";
    // Fingers by id, as a phone reports them. CDP takes the fingers down with a press or a
    // move, and works out which one is new; a lift names the finger that lifts.
    const down = new Map();
    tab.finger = async (type, id, at) => {
        if (type === "up") down.delete(id);
        else down.set(id, at);
        const points = type === "up" ? [{ x: at.x, y: at.y, id }] : [...down].map(([i, p]) => ({ x: p.x, y: p.y, id: i }));
        await cdp.send("Input.dispatchTouchEvent", {
            type: type === "down" ? "touchStart" : type === "up" ? "touchEnd" : "touchMove",
            touchPoints: points,
        });
    };
    tab.drag = async (id, from, to, steps = 6) => {
        await tab.finger("down", id, from);
        for (let i = 1; i <= steps; i++) {
            await page.waitForTimeout(20);
            await tab.finger("move", id, { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
        }
        await page.waitForTimeout(60);
        await tab.finger("up", id, to);
    };
    tab.tap = async object => {
        const at = await tab.pointOf(object);
        await tab.finger("down", 1, at);
        await page.waitForTimeout(30);
        await tab.finger("up", 1, at);
        note(`${name}: tapped ${object} at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
    };
    // A finger drawn across the canvas centre, as a player swipes the ball.
    tab.swipe = async move => {
        const box = await tab.canvasBox();
        const x = box.x + box.width / 2, y = box.y + box.height / 2, reach = box.width * 0.15;
        const dx = move === "R" ? reach : move === "L" ? -reach : 0;
        const dy = move === "D" ? reach : move === "U" ? -reach : 0;
        await tab.drag(1, { x, y }, { x: x + dx, y: y + dy }, 4);
        note(`${name}: swiped ${move}`);
    };
    tab.dataFile = file => page.evaluate(([dir, file]) => {
        try { return FS.readFile(dir + file, { encoding: "utf8" }); } catch { return null; }
    }, [dataDir, file]);
    tab.saved = () => tab.waitFor("the saves written to IndexedDB", () => page.evaluate(() => !Module.qvSaving()));
    // What IndexedDB holds for a file of the data folder (null: nothing), read past the game.
    tab.stored = file => page.evaluate(key => new Promise(resolve => {
        const request = indexedDB.open("/libsdl", 21);
        request.onsuccess = () => {
            const get = request.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get(key);
            get.onsuccess = () => {
                resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
                request.result.close();
            };
            get.onerror = () => resolve(null);
        };
        request.onerror = () => resolve(null);
    }), dataDir + file);
    tab.firstFrame = () => tab.waitFor("the first frame", () => page.evaluate(() => window.qvFirstFrameAt), 60000);
    tab.goHome = async () => {
        await tab.waitScene("Loading");
        await tab.tap("PlayButton");
        await tab.waitScene("Home");
        await tab.answerFirstStart();
    };
    // The first start asks the language (the browser's preselected) and the ads consent, once
    // for a data folder; the answer here is "not personalised".
    tab.askedFirstStart = 0;
    tab.answerFirstStart = async () => {
        await page.waitForTimeout(250);
        if (!(await tab.count("ChoicesPanel"))) return;
        tab.askedFirstStart += 1;
        await tab.shot("first-start");
        await tab.tap("AdsNonPersonalised");
        await tab.tap("ChoicesDone");
        await tab.waitFor("the first start's panel closed", async () => !(await tab.count("ChoicesPanel")));
    };
    tab.openWorldOneMap = async label => {
        await tab.goHome();
        await tab.shot(`home${label}`);
        await tab.tap("PlayButton");
        await tab.waitScene("GameMode");
        await tab.tap("World_1");
        await tab.waitScene("Map");
        await page.waitForTimeout(300);
    };
    tab.setHidden = hidden => page.evaluate(hidden => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    tab.framesSoFar = async () => Number((/over (\d+) frames/.exec(await tab.call("qv_frame_stats")) || [0, 0])[1]);
    tab.announced = () => page.evaluate(() => window.qvAnnounced || []);
    // Every button of the scene on screen: the short side of each, in CSS pixels.
    tab.targets = async () => {
        const box = await tab.canvasBox();
        const text = await tab.call("qv_buttons");
        return text.trim().split("\n").filter(Boolean).map(line => {
            const [object, w, h] = line.split(" ");
            return { object, short: Math.min(Number(w) * box.width, Number(h) * box.height) };
        });
    };
    return tab;
}

// The touch targets of the scene on screen: every button's short side at least 48 CSS px.
const small = [];
async function measureTargets(tab) {
    const scene = await tab.scene();
    for (const { object, short } of await tab.targets())
        if (short < 47.5) small.push(`${scene}/${object} ${short.toFixed(1)} px`);
    figures.targetsMeasured = (figures.targetsMeasured || []).concat(scene);
}

// The page's own texts inside `selector` that show (its notices, the upright hint, the loading
// line): each one's words inside its box and on the screen, none spilling or cut, a button's on
// one line. The faults, as "element: what". Runs in the page.
function measurePageTexts(selector) {
    const faults = [];
    const inside = (r, box) => r.left >= box.left - 1 && r.right <= box.right + 1 && r.top >= box.top - 1 && r.bottom <= box.bottom + 1;
    const screen = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
    for (const box of document.querySelectorAll(selector)) {
        if (!box.getClientRects().length) continue;
        for (const el of [box, ...box.querySelectorAll("*")]) {
            if (![...el.childNodes].some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim())) continue;
            const name = (el.parentElement && el.parentElement.id ? `#${el.parentElement.id} ` : "") + el.tagName.toLowerCase() + (el.className ? "." + el.className : "");
            const own = el.getBoundingClientRect();
            if (el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1)
                faults.push(`${name}: the words spill out of the box (${el.scrollWidth}x${el.scrollHeight} in ${el.clientWidth}x${el.clientHeight})`);
            const range = document.createRange();
            range.selectNodeContents(el);
            const lines = [...range.getClientRects()].filter(r => r.width > 0);
            if (lines.some(r => !inside(r, own))) faults.push(`${name}: words outside the box`);
            if (lines.some(r => !inside(r, screen)) || !inside(own, screen)) faults.push(`${name}: words off the screen`);
            const rows = new Set(lines.map(r => Math.round(r.top))).size;
            if (el.tagName === "BUTTON" && rows > 1) faults.push(`${name}: the button's words take ${rows} lines`);
        }
    }
    return [...new Set(faults)];
}
const pageTextFaults = async (page, selector) => {
    await page.evaluate(`window.qvPageTextFaults = ${measurePageTexts.toString()}`);
    return page.evaluate(selector => window.qvPageTextFaults(selector), selector);
};

// Every phrase of the page in the box it shows in, in the page's language now, at the tab's
// screen size: the faults of pageTextFaults, as "phrase: fault". The page's hidden boxes are
// shown for it one at a time and put back. A phrase with no box here fails: add its box.
const everyPagePhraseFaults = async (page, { landscape }) => {
    await page.evaluate(`window.qvPageTextFaults = ${measurePageTexts.toString()}`);
    return page.evaluate(async landscape => {
    const boxes = [
        { test: /^Progress cannot be kept/, show: "#notice", text: "#notice .text", display: "block" },
        { test: /^The game is (now )?open in another tab/, show: "#elsewhere-backdrop", text: "#elsewhere .text", display: "block" },
        { test: /^Play here$/, show: "#elsewhere-backdrop", text: "#elsewhere button", display: "block" },
        { test: /^OK$/, show: "#notice", text: "#notice button", display: "block" },
        { test: /^Turn your phone upright/, show: "#rotate", text: "#rotate .text", display: "flex" },
        { test: /^(Loading…|The game could not start\.|The game stopped: %s)$/, show: "#loading", text: "#loading .status", display: "flex" },
        { test: /^Quarvelin(, a game|: %s)$/, unseen: true },  // the canvas's label, for screen readers
    ];
    const faults = [];
    for (const english of Object.keys(window.qvPageWords.en)) {
        const box = boxes.find(b => b.test.test(english));
        if (!box) {
            faults.push(`${english}: no box known for it in the test`);
            continue;
        }
        if (box.unseen || (box.show === "#rotate") !== landscape) continue;
        const shown = document.querySelector(box.show), holder = document.querySelector(box.text);
        const before = { display: shown.style.display, text: holder.textContent };
        shown.style.display = box.display;
        holder.textContent = qvWords.text(english, ["QuotaExceededError"]);
        await new Promise(requestAnimationFrame);
        faults.push(...window.qvPageTextFaults(box.show).map(f => `${english}: ${f}`));
        shown.style.display = before.display;
        holder.textContent = before.text;
    }
    return faults;
    }, landscape);
};

// The game's own texts, drawn by the page's build of the renderer, in their boxes on every
// screen with every panel up (the desktop's texts-fit test, in the browser, whose bold is wider):
// those wider or taller than their box, as "scene object "text" WxH in WxH". A screenshot of each
// screen as it opens when `shots` names the language.
async function textsNotFitting(t, shots) {
    const overflowing = [];
    for (const scene of ["Loading", "Home", "GameMode", "Map", "Main", "Main4", "Menu", "Battle", "Battle2", "Contact", "Sandbox"]) {
        await t.page.evaluate(scene => Module.ccall("qv_load_scene", null, ["string"], [scene]), scene);
        await t.waitScene(scene);
        await t.page.waitForTimeout(400);
        if (shots) await t.shot(`${shots}-${scene}`);
        await t.page.evaluate(() => Module.ccall("qv_show_every_panel", null, [], []));
        await t.page.waitForTimeout(300);
        const found = await t.call("qv_overflows");
        if (found) overflowing.push(...found.trim().split("\n").map(l => `${scene} ${l}`));
    }
    return overflowing;
}

let failed = false;
let current = null;
async function section(title, body) {
    note(`--- ${title}`);
    try {
        await body();
    } catch (error) {
        failed = true;
        console.error(`FAILED (${title}):`, error.message);
        if (current) {
            const files = await current.page.evaluate(dir => {
                try {
                    return FS.readdir(dir).filter(n => !n.startsWith(".")).map(n => n + ": " + FS.readFile(dir + n, { encoding: "utf8" }).slice(0, 300));
                } catch (e) { return [String(e)]; }
            }, dataDir).catch(e => [String(e)]);
            console.error("The data folder:\n  " + files.join("\n  "));
        }
    }
}

try {
    const context = await browser.newContext(phone);
    await context.addInitScript(recordVibrations);
    const tab = await open(context, "phone");
    current = tab;
    const { page } = tab;

    await section("first visit: installable, level 1 won by swipes", async () => {
        await page.goto(server.url);
        await tab.waitScene("Loading");
        figures.firstFrameMs = await tab.firstFrame();
        await tab.shot("loading");
        check((await page.locator("#canvas").getAttribute("aria-label")) !== null, "the canvas has no label");
        const soundState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
        figures.soundBeforeTouch = await soundState();
        await tab.openWorldOneMap("");
        check(tab.askedFirstStart === 1, `the first start asked ${tab.askedFirstStart} times`);
        check(/"ads.consent": "non-personalised"/.test((await tab.dataFile("settings.json")) || ""),
              `the consent is not in settings.json: ${await tab.dataFile("settings.json")}`);
        await measureTargets(tab);
        figures.soundAfterTouch = await soundState();
        check(figures.soundAfterTouch === "running", `the sound is ${figures.soundAfterTouch} after the first touches`);
        check((await tab.call("qv_look", "Level_2")) === "Black", "level 2 should be locked on a fresh map");
        await tab.shot("map");
        await tab.tap("Level_1");
        await tab.tap("PlayButton");
        await tab.waitScene("Main");
        await page.waitForTimeout(500);
        await measureTargets(tab);
        await tab.shot("level-1");
        await page.evaluate(() => Module.ccall("qv_frame_stats_restart", null, [], []));
        for (const move of solutionOf("Main", 1)) {
            await tab.swipe(move);
            await page.waitForTimeout(900);
        }
        await tab.waitFor("level 1 won (QuarvelinLevel.txt holds 2)", async () => (await tab.dataFile("QuarvelinLevel.txt")) === "2");
        await tab.saved();
        await page.waitForTimeout(500);
        figures.frameStats = await tab.call("qv_frame_stats");
        await tab.shot("level-1-won");
        const said = await tab.announced();
        figures.screenReader = said;
        check(said.some(t => /World 1, Level 1/i.test(t)), `the screen reader never said the level's title: ${said.join(" | ")}`);
        check(said.some(t => /painted|won|clear/i.test(t)), `the screen reader never said the level was won: ${said.join(" | ")}`);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const { url, errors, data } = await tab.cdp.send("Page.getAppManifest");
        check(!errors.length && JSON.parse(data).icons.length >= 9, `the manifest ${url}: ${JSON.stringify(errors)}`);
        note(`installable; the screen reader said: ${said.join(" | ")}`);
    });

    await section("second visit, network off: Back, Forward, hidden and shown", async () => {
        await context.setOffline(true);
        await page.reload();
        await tab.waitScene("Loading");
        figures.firstFrameOfflineMs = await tab.firstFrame();
        check((await tab.dataFile("QuarvelinLevel.txt")) === "2", "after the offline reload the save is gone");
        await tab.openWorldOneMap("-offline");
        check(tab.askedFirstStart === 1, "the first start asked again after a reload");
        check((await tab.call("qv_look", "Level_2")) === "BlueLight", "level 2 should be open after the reload");
        await tab.tap("Level_2");
        await tab.tap("PlayButton");
        await tab.waitScene("Main");
        await page.waitForTimeout(500);
        await tab.shot("level-2-offline");
        note("the second visit played with the network off");

        // Hidden mid-level: asleep; shown again: the pause panel, not the level running on.
        const linesBefore = tab.lines.length;
        await tab.setHidden(true);
        await tab.waitFor("the game asleep", async () => tab.lines.indexOf("Asleep: the window is hidden", linesBefore) >= 0);
        const framesHidden = await tab.framesSoFar();
        await page.waitForTimeout(1000);
        check((await tab.framesSoFar()) === framesHidden, "the game ran frames in a hidden tab");
        await tab.setHidden(false);
        await tab.waitFor("the game awake", async () => tab.lines.lastIndexOf("Awake") > tab.lines.lastIndexOf("Asleep: the window is hidden"));
        await tab.waitFor("the pause panel after coming back", () => tab.shown("ResumeButton"));
        await measureTargets(tab);
        await tab.shot("level-2-paused-on-return");
        await tab.tap("ResumeButton");
        await tab.waitFor("the pause panel gone", async () => !(await tab.shown("ResumeButton")));

        // Back: the level to its map, the map to the worlds, the worlds home; Forward: nothing.
        const firstFrameAt = await page.evaluate(() => window.qvFirstFrameAt);
        for (const [from, to] of [["Main", "Map"], ["Map", "GameMode"], ["GameMode", "HomeScene"]]) {
            check((await tab.scene()) === from, `Back should start on ${from}, is on ${await tab.scene()}`);
            await page.evaluate(() => history.back());
            await tab.waitScene(to);
            note(`Back: ${from} -> ${to}`);
        }
        await page.evaluate(() => history.forward());
        await page.waitForTimeout(500);
        check((await tab.scene()) === "HomeScene", `Forward left Home for ${await tab.scene()}`);
        check((await page.evaluate(() => window.qvFirstFrameAt)) === firstFrameAt, "Forward started the game again");
        await context.setOffline(false);
    });

    await section("sound off stays off after a reload", async () => {
        await tab.tap("SoundButton");
        await tab.waitFor("Sound_Music.txt = 0", async () => (await tab.dataFile("Sound_Music.txt")) === "0");
        await tab.saved();
        await page.reload();
        await tab.goHome();
        await page.waitForTimeout(300);
        check((await tab.call("qv_look", "SoundButtonIcon")) === "icon_sound_off", `after the reload the sound icon is ${await tab.call("qv_look", "SoundButtonIcon")}`);
        await measureTargets(tab);
        await tab.shot("home-sound-off");
        await tab.tap("SoundButton");
        await tab.waitFor("Sound_Music.txt = 1", async () => (await tab.dataFile("Sound_Music.txt")) === "1");
    });

    await section("a battle won; a skill dragged by a second finger while the first holds the gun", async () => {
        await tab.tap("PlayButton");
        await tab.waitScene("GameMode");
        await measureTargets(tab);
        await tab.tap("BattleButton");
        await tab.waitScene("Menu");
        await page.waitForTimeout(300);
        await measureTargets(tab);
        await tab.shot("battle-map");
        await tab.tap("ShopButton");
        await tab.waitFor("the shop", () => tab.shown("ShopClose"));
        await page.waitForTimeout(300);
        await tab.shot("shop");
        await page.evaluate(() => history.back());  // Back closes the shop
        await tab.waitFor("the shop closed", async () => !(await tab.shown("ShopClose")));
        check((await tab.scene()) === "Menu", "Back on the shop left the battle map");
        await tab.tap("Level_1");
        await tab.tap("PlayButton");
        await tab.waitScene("Battle");
        await page.evaluate(() => Module.ccall("qv_frame_stats_restart", null, [], []));
        await measureTargets(tab);
        await tab.shot("battle");
        // The skills unlock after seven seconds of play.
        await page.waitForTimeout(7600);
        const bricks = await tab.count("Brick");
        const field = await tab.pointOf("Brick");
        const gun = { x: field.x, y: (await tab.canvasBox()).y + (await tab.canvasBox()).height * 0.3 };
        await tab.finger("down", 1, gun);  // the first thumb holds the gun
        await page.waitForTimeout(200);
        const skill = await tab.pointOf("Skill3");
        await tab.finger("down", 2, skill);  // the second drags the row skill onto the bricks
        for (let i = 1; i <= 6; i++) {
            await page.waitForTimeout(30);
            await tab.finger("move", 2, { x: skill.x + ((field.x - skill.x) * i) / 6, y: skill.y + ((field.y - skill.y) * i) / 6 });
        }
        await page.waitForTimeout(100);
        await tab.shot("battle-two-thumbs");
        await tab.finger("up", 2, field);
        let fired = 0;
        for (let i = 0; i < 6; i++) {
            await page.waitForTimeout(50);
            fired = Math.max(fired, await tab.count("MainBullet"));
        }
        const left = await tab.count("Brick");
        check(left < bricks, `the second finger's skill cleared nothing (${bricks} bricks, ${left} left)`);
        check(fired === 0, "lifting the second finger fired the gun");
        await tab.finger("up", 1, gun);  // the gun's own finger fires it
        await tab.waitFor("the gun's shot", async () => (await tab.count("MainBullet")) > 0, 2000);
        note(`a second finger cleared ${bricks - left} bricks; the gun fired only when its own finger lifted`);
        // The rest with one finger: the element skill on a brick clears every brick of its element.
        for (let tries = 0; tries < 8 && !(await tab.shown("WinMapButton")); tries++) {
            await page.waitForTimeout(300);
            if (!(await tab.shown("Brick"))) continue;
            await tab.drag(1, await tab.pointOf("Skill1"), await tab.pointOf("Brick"));
        }
        await tab.waitFor("the battle won", () => tab.shown("WinMapButton"), 10000);
        figures.battleFrameStats = await tab.call("qv_frame_stats");
        await page.waitForTimeout(500);
        await measureTargets(tab);
        await tab.shot("battle-won");
        const said = await tab.announced();
        check(said.some(t => /stars/.test(t)), `the screen reader never said the battle's stars: ${said.slice(-3).join(" | ")}`);
        figures.vibrations = await page.evaluate(() => window.qvVibrations);
        check(figures.vibrations.length >= 2, `vibrations: ${figures.vibrations.join(", ")} (a skill's clear and a win expected)`);
        note(`vibrations ${figures.vibrations.join(", ")} ms; ${figures.battleFrameStats}`);
        await tab.tap("WinMapButton");
        await tab.waitScene("Menu");
        await page.evaluate(() => history.back());
        await tab.waitScene("GameMode");
        await page.evaluate(() => history.back());
        await tab.waitScene("HomeScene");
    });

    await section("the contact form: keys in order, composing, the e-mail keyboard, kept above the keyboard, the outbox", async () => {
        await page.reload();
        await tab.goHome();
        await tab.tap("ContactButton");
        await tab.waitScene("Contact");
        await measureTargets(tab);
        await context.setOffline(true);
        await tab.tap("NameInput");
        await page.keyboard.type("Ada", { delay: 10 });
        await tab.tap("EmailInput");
        await page.waitForTimeout(100);
        const field = await page.evaluate(() => {
            const f = document.querySelector("textarea");
            return { inputmode: f.getAttribute("inputmode"), autocapitalize: f.getAttribute("autocapitalize"), focused: document.activeElement === f };
        });
        check(field.inputmode === "email" && field.autocapitalize === "off" && field.focused, `the e-mail field asks for ${JSON.stringify(field)}`);
        await page.keyboard.type("ada@example.com", { delay: 10 });
        await tab.tap("SubjectInput");
        // A predictive keyboard composes a word: shown while composed, typed when committed.
        await page.evaluate(() => {
            const f = document.querySelector("textarea");
            f.dispatchEvent(new CompositionEvent("compositionstart", { data: "" }));
            f.dispatchEvent(new CompositionEvent("compositionupdate", { data: "Hel" }));
        });
        await page.waitForTimeout(200);
        await tab.shot("contact-composing");
        check((await tab.call("qv_text", "SubjectInput")) === "", "text being composed was typed before it was committed");
        await page.evaluate(() => document.querySelector("textarea").dispatchEvent(new CompositionEvent("compositionend", { data: "Hello" })));
        await page.waitForTimeout(100);
        check((await tab.call("qv_text", "SubjectInput")) === "Hello", `the committed word: "${await tab.call("qv_text", "SubjectInput")}"`);
        // Keys that come in one frame apply in their order.
        await tab.tap("BodyInput");
        await page.evaluate(() => {
            Module.ccall("qv_type", null, ["string"], ["Line one"]);
            Module.ccall("qv_key", null, ["number"], [1]);
            Module.ccall("qv_type", null, ["string"], ["Line two"]);
        });
        await page.waitForTimeout(100);
        const body = await tab.call("qv_text", "BodyInput");
        check(body === "Line one\nLine two", `one frame's keys out of order: ${JSON.stringify(body)}`);
        // A keyboard that leaves the top 300 CSS px: the canvas moves up so the field and Send show.
        const shift = await page.evaluate(() => Module.qvKeepAbove(300));
        check(shift > 0, "the form was not moved above the keyboard");
        const send = await tab.pointOf("SendButton");
        check(send.y < 300, `Send is hidden under the keyboard (at ${send.y.toFixed(0)} px)`);
        await tab.shot("contact-above-keyboard");
        await page.evaluate(() => Module.qvKeepAbove(640));
        await tab.tap("SendButton");
        const outbox = await tab.waitFor("the message in the outbox", async () => {
            const text = await tab.dataFile("contact_outbox.json");
            return text && text.includes("Line+one") ? text : null;
        });
        await tab.saved();
        await page.waitForTimeout(300);
        await tab.shot("contact-offline");
        figures.outbox = JSON.parse(outbox);
        await context.setOffline(false);
        check(tab.lines.some(l => l.startsWith("Contact message waits in the outbox")), "the game did not say the message waits in the outbox");
        await tab.tap("HomeButton");
        await tab.waitScene("HomeScene");
    });

    await section("moving progress: exported whole, a damaged file refused, the good one taken", async () => {
        await page.reload();
        await tab.goHome();
        await tab.tap("ProgressButton");
        await tab.waitFor("the progress panel", () => tab.shown("ExportProgressButton"));
        await measureTargets(tab);
        await tab.shot("progress-panel");
        const download = page.waitForEvent("download");
        await tab.tap("ExportProgressButton");
        const file = path.join(outDir, "progress.quarvelin");
        await (await download).saveAs(file);
        const text = fs.readFileSync(file, "utf8");
        check(/^Quarvelin progress 1\n/.test(text) && text.includes("QuarvelinLevel.txt"), "the progress file lacks the saves");
        // Somewhere else: a phone whose game never got past level 1.
        await page.evaluate(dir => { FS.writeFile(dir + "QuarvelinLevel.txt", "1"); }, dataDir);
        const importing = async content => {
            const chooser = page.waitForEvent("filechooser");
            await tab.tap("ImportProgressButton");
            await (await chooser).setFiles({ name: "progress.quarvelin", mimeType: "application/octet-stream", buffer: Buffer.from(content) });
            await page.waitForTimeout(500);
        };
        await importing(text.replace("QuarvelinLevel.txt\n1\n2\n", "QuarvelinLevel.txt\n1\n9\n"));  // damaged: the sum no longer fits
        check((await tab.dataFile("QuarvelinLevel.txt")) === "1", "a damaged progress file changed the saves");
        const refusal = await tab.call("qv_text", "ProgressMessage");
        check(/damaged/i.test(refusal), `the refusal says: ${refusal}`);
        await tab.shot("progress-refused");
        await importing(text);
        await tab.waitFor("the progress taken", async () => (await tab.dataFile("QuarvelinLevel.txt")) === "2");
        await tab.saved();
        check((await tab.stored("QuarvelinLevel.txt")) === "2", "the imported progress is not in IndexedDB");
        await tab.shot("progress-imported");
        await page.evaluate(() => history.back());  // Back closes the panel
        await tab.waitFor("the panel closed", async () => !(await tab.shown("ExportProgressButton")));
    });

    await section("two tabs: one plays, a save never lowers what another raised", async () => {
        const other = await open(context, "second tab");
        await other.page.goto(server.url);
        await other.page.waitForSelector("#elsewhere-backdrop", { state: "visible" });
        await other.shot("second-tab-elsewhere");
        check(!(await other.page.evaluate(() => window.Module && Module.calledRun)), "the second tab started the game");
        // Meanwhile another tab (an older build, a frozen one) raised the level and the purse.
        await other.page.evaluate(dir => new Promise(resolve => {
            const request = indexedDB.open("/libsdl", 21);
            request.onsuccess = () => {
                const tx = request.result.transaction(["FILE_DATA"], "readwrite");
                const put = (name, text) => tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text) }, dir + name);
                put("QuarvelinLevel.txt", "5");
                put("BM_Gold.txt", "700");
                tx.oncomplete = () => { request.result.close(); resolve(); };
            };
        }), dataDir);
        // This tab, which read level 2 and gold G, saves level 3 and G + 50.
        const gold = Number((await tab.dataFile("BM_Gold.txt")) || 0);
        await page.evaluate(([dir, gold]) => {
            FS.writeFile(dir + "QuarvelinLevel.txt", "3");
            FS.writeFile(dir + "BM_Gold.txt", String(gold + 50));
            Module.qvPersist();
        }, [dataDir, gold]);
        await tab.saved();
        const level = await tab.stored("QuarvelinLevel.txt"), purse = await tab.stored("BM_Gold.txt");
        check(level === "5", `a save lowered the level another tab reached: ${level}`);
        check(purse === "750", `the purse lost the other tab's gold: ${purse} (700 + 50 expected)`);
        check((await tab.dataFile("QuarvelinLevel.txt")) === "5", "the other tab's level did not come back into play");
        // The second tab takes over: the first stops, the second plays on the merged saves.
        await other.page.click("#elsewhere button");
        await other.waitScene("Loading");
        await page.waitForSelector("#elsewhere-backdrop", { state: "visible" });
        await other.shot("second-tab-plays");
        await tab.shot("first-tab-taken-over");
        check((await other.dataFile("QuarvelinLevel.txt")) === "5", "the tab that took over lost progress");
        await page.evaluate(dir => { FS.writeFile(dir + "QuarvelinLevel.txt", "1"); Module.qvPersist(); }, dataDir);
        await page.waitForTimeout(300);
        check((await tab.stored("QuarvelinLevel.txt")) === "5", "the tab taken over still saved");
        await other.page.close();
        note("two tabs: one played at a time; level 5 and 750 gold kept");
    });
    await context.close();

    await section("storage full: told once, play goes on, a later save goes through", async () => {
        const full = await browser.newContext(phone);
        const t = await open(full, "full quota");
        current = t;
        await t.page.goto(server.url);
        await t.firstFrame();
        await t.cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 50000 });
        await t.goHome();
        await t.tap("SoundButton");  // a save that cannot be kept
        await t.page.waitForSelector("#notice", { state: "visible" });
        const told = await t.page.locator("#notice .text").textContent();
        check(/Progress cannot be kept/.test(told), `the notice says: ${told}`);
        await t.shot("storage-full-told");
        await t.page.click("#notice button");
        await t.tap("SoundButton");
        await t.page.waitForTimeout(500);
        check(!(await t.page.locator("#notice").isVisible()), "the player was told twice");
        await t.tap("PlayButton");
        await t.waitScene("GameMode");  // play goes on
        await t.cdp.send("Storage.overrideQuotaForOrigin", { origin });
        await t.tap("HomeButton");
        await t.waitScene("HomeScene");
        await t.tap("SoundButton");
        await t.waitFor("the save kept once there is room", async () => (await t.stored("Sound_Music.txt")) === "0", 10000);
        check(t.lines.includes("Saves: progress is kept again"), "the game did not say its saves are kept again");
        await full.close();
    });

    await section("no IndexedDB at all: play without saves, and say so", async () => {
        const none = await browser.newContext(phone);
        await none.addInitScript(() => { Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }); });
        const t = await open(none, "no storage");
        current = t;
        await t.page.goto(server.url);
        await t.firstFrame();
        await t.page.waitForSelector("#notice", { state: "visible" });
        check(/Progress cannot be kept/.test(await t.page.locator("#notice .text").textContent()), "no word of the missing storage");
        await t.goHome();
        await t.shot("no-storage");
        await none.close();
    });

    await section("in Vietnamese: the browser's language chosen at the first start, a level won", async () => {
        const vi = await browser.newContext({ ...phone, locale: "vi-VN" });
        const t = await open(vi, "vi");
        current = t;
        await t.page.goto(server.url);
        await t.waitScene("Loading");
        await t.firstFrame();
        await t.tap("PlayButton");
        await t.waitScene("Home");
        await t.page.waitForTimeout(250);
        check((await t.count("ChoicesPanel")) === 1, "the first start asked nothing in Vietnamese");
        const title = await t.call("qv_text", "ChoicesTitle");
        check(title === "Chào mừng đến Quarvelin", `the first start's title is "${title}"`);
        await t.answerFirstStart();
        const play = await t.call("qv_text", "PlayButtonLabel");
        check(play === "CHƠI", `the home screen's Play reads "${play}"`);
        await t.shot("vi-home");
        await t.tap("PlayButton");
        await t.waitScene("GameMode");
        await t.tap("World_1");
        await t.waitScene("Map");
        await t.page.waitForTimeout(300);
        await t.tap("Level_1");
        await t.tap("PlayButton");
        await t.waitScene("Main");
        await t.page.waitForTimeout(500);
        const level = await t.call("qv_text", "LevelTitle");
        check(level === "MÀN 1", `the level's title reads "${level}"`);
        for (const move of solutionOf("Main", 1)) {
            await t.swipe(move);
            await t.page.waitForTimeout(900);
        }
        await t.waitFor("level 1 won in Vietnamese (QuarvelinLevel.txt holds 2)", async () => (await t.dataFile("QuarvelinLevel.txt")) === "2");
        await t.page.waitForTimeout(500);
        await t.shot("vi-level-1-won");
        const overflowing = await textsNotFitting(t, "vi");
        figures.viOverflowsInTheBrowser = overflowing;
        check(!overflowing.length, `texts wider or taller than their box in the browser, in Vietnamese:\n  ${overflowing.join("\n  ")}`);
        // The log the page prints stays in English whatever the language.
        check(!t.lines.some(l => /CHƠI|MÀN|Trang chủ|Không lưu|Trò chơi/.test(l)), "a log line in Vietnamese");
        await vi.close();
    });

    await section("in English: every screen's texts fit their boxes in the browser's rendering", async () => {
        const en = await browser.newContext({ ...phone, locale: "en-US" });
        const t = await open(en, "en texts");
        current = t;
        await t.page.goto(server.url);
        await t.firstFrame();
        const overflowing = await textsNotFitting(t, "");
        figures.enOverflowsInTheBrowser = overflowing;
        check(!overflowing.length, `texts wider or taller than their box in the browser, in English:\n  ${overflowing.join("\n  ")}`);
        await en.close();
    });

    await section("the page's own words in Vietnamese: the other tab's notice, the upright hint, every notice fits", async () => {
        const vi = await browser.newContext({ ...phone, locale: "vi-VN" });
        const t = await open(vi, "vi page");
        current = t;
        await t.page.goto(server.url);
        check((await t.page.locator("#loading .status").textContent()) === "Đang tải…", "the loading line is not in Vietnamese");
        await t.firstFrame();
        check((await t.page.evaluate(() => document.documentElement.lang)) === "vi", "the page does not say it is in Vietnamese");
        const other = await open(vi, "vi second tab");
        await other.page.goto(server.url);
        await other.page.waitForSelector("#elsewhere-backdrop", { state: "visible" });
        const said = await other.page.locator("#elsewhere .text").textContent(), button = await other.page.locator("#elsewhere button").textContent();
        check(said === "Trò chơi đang mở ở một thẻ khác." && button === "Chơi ở đây", `the other tab says "${said}" / "${button}"`);
        const faults = await pageTextFaults(other.page, "#elsewhere-backdrop");
        check(!faults.length, `the other tab's notice: ${faults.join("; ")}`);
        await other.shot("vi-second-tab");
        // Held sideways: the upright hint, over the notice.
        await other.page.setViewportSize({ width: 640, height: 360 });
        await other.page.waitForTimeout(300);
        check(await other.page.locator("#rotate").isVisible(), "no upright hint on a phone held sideways");
        const hint = await other.page.locator("#rotate .text").textContent();
        check(hint === "Xoay dọc điện thoại để chơi", `the upright hint says "${hint}"`);
        const sideways = [...(await pageTextFaults(other.page, "#rotate")), ...(await everyPagePhraseFaults(other.page, { landscape: true }))];
        await other.shot("vi-landscape");
        check(!sideways.length, `held sideways: ${sideways.join("; ")}`);
        // Every phrase of the page in its box, upright, on the small phone.
        const upright = await everyPagePhraseFaults(t.page, { landscape: false });
        figures.pageWordsFaults = [...sideways, ...upright];
        check(!upright.length, `the page's words at 360 x 640:\n  ${upright.join("\n  ")}`);
        await t.page.evaluate(() => Module.qvNotice("Progress cannot be kept: the storage for the game on this device is full. Play goes on; the game keeps trying."));
        await t.shot("vi-storage-notice");
        await t.page.evaluate(() => Module.qvNotice(""));
        await vi.close();
    });

    await section("the page follows the language the player chose in the game, in this tab and the next", async () => {
        const en = await browser.newContext({ ...phone, locale: "en-US" });
        const t = await open(en, "chosen vi");
        current = t;
        await t.page.goto(server.url);
        await t.firstFrame();
        await t.goHome();
        check((await t.page.locator("#rotate .text").textContent()) === "Turn your phone upright to play", "an English browser's page is not in English");
        await t.tap("LanguageButton");
        await t.tap("Language_vi");
        await t.tap("ChoicesDone");
        await t.waitFor("the choice in settings.json", async () => /"language": "vi"/.test((await t.dataFile("settings.json")) || ""));
        await t.saved();
        await t.waitFor("the page in Vietnamese", () => t.page.evaluate(() => document.documentElement.lang === "vi"));
        check((await t.page.locator("#rotate .text").textContent()) === "Xoay dọc điện thoại để chơi", "the page did not follow the player's choice");
        // The next tab reads the choice from the saves before the game has loaded.
        const other = await open(en, "chosen vi, second tab");
        await other.page.goto(server.url);
        await other.page.waitForSelector("#elsewhere-backdrop", { state: "visible" });
        await other.waitFor("the second tab in Vietnamese", async () => (await other.page.locator("#elsewhere .text").textContent()) === "Trò chơi đang mở ở một thẻ khác.");
        await other.shot("chosen-vi-second-tab");
        await en.close();
    });

    await section("screen shapes: a tall phone fills the screen, a phone sideways shows the rotate hint", async () => {
        const tall = await browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
        const t = await open(tall, "390x844");
        current = t;
        await t.page.goto(server.url);
        await t.firstFrame();
        const box = await t.canvasBox();
        check(box.height >= 843 && box.width >= 389, `the canvas is ${box.width} x ${box.height} on a 390 x 844 screen`);
        await t.goHome();
        await t.shot("390x844-home");
        await measureTargets(t);
        await t.tap("PlayButton");
        await t.waitScene("GameMode");
        await t.tap("World_1");
        await t.waitScene("Map");
        await t.tap("Level_1");
        await t.tap("PlayButton");
        await t.waitScene("Main");
        await t.page.waitForTimeout(400);
        await t.shot("390x844-level");
        await t.page.setViewportSize({ width: 844, height: 390 });
        await t.page.waitForTimeout(300);
        check(await t.page.locator("#rotate").isVisible(), "no rotate hint on a phone held sideways");
        await t.shot("landscape");
        await tall.close();
    });

    await section("installable: Chromium's own check, in a profile of its own (not incognito)", async () => {
        const profile = fs.mkdtempSync(path.join(outDir, "profile-"));
        const persistent = await chromium.launchPersistentContext(profile, {
            ...phone, executablePath: findChromium(),
            args: ["--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                   ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
        });
        try {
            const t = await open(persistent, "installable");
            current = t;
            await t.page.goto(server.url);
            await t.firstFrame();
            await t.page.evaluate(() => navigator.serviceWorker.ready);
            const { installabilityErrors } = await t.cdp.send("Page.getInstallabilityErrors");
            figures.installabilityErrors = installabilityErrors.map(e => e.errorId);
            check(installabilityErrors.length === 0, `Chromium finds the page not installable: ${figures.installabilityErrors.join(", ")}`);
            note("Chromium's installability check: no error");
        } finally {
            await persistent.close();
            fs.rmSync(profile, { recursive: true, force: true });
        }
    });

    await section("touch targets", async () => {
        figures.smallTargets = small;
        check(small.length === 0, `buttons under 48 CSS px on a 360-wide phone: ${small.join(", ")}`);
    });

    await section("figures: first frame, first visit and cached, and on Fast 3G with 4x CPU", async () => {
        const first = [], cached = [];
        for (let i = 0; i < 5; i++) {
            const c = await browser.newContext(phone);
            const t = await open(c, `visit ${i + 1}`);
            await t.page.goto(server.url);
            first.push(await t.firstFrame());
            await t.page.evaluate(() => navigator.serviceWorker.ready);
            await t.page.waitForTimeout(500);
            await t.page.reload();
            cached.push(await t.firstFrame());
            if (i === 4) {
                // A phone on a slow line: Fast 3G (1.6 Mbit/s down, 150 ms) and a CPU four times slower.
                await t.cdp.send("Network.enable");
                await t.cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9 });
                await t.cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
                await t.page.reload();
                figures.firstFrameCachedSlowMs = await t.firstFrame();
                await t.cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
            }
            await c.close();
        }
        figures.firstFrameFirstVisitMs = first;
        figures.firstFrameCachedMs = cached;
        figures.firstFrameFirstVisitMedianMs = median(first);
        figures.firstFrameCachedMedianMs = median(cached);
        figures.firstFrameReloadMs = median(cached);
        note(`first frame: first visit ${median(first).toFixed(0)} ms, cached ${median(cached).toFixed(0)} ms (medians of 5), cached on Fast 3G + 4x CPU ${figures.firstFrameCachedSlowMs.toFixed(0)} ms`);
        check(figures.downloadBytes.gzip <= 2.5e6, `the download is ${(figures.downloadBytes.gzip / 1e6).toFixed(2)} MB gzip`);
    });
} catch (error) {
    failed = true;
    console.error("FAILED:", error.message);
} finally {
    fs.writeFileSync(path.join(outDir, "console.txt"), consoleLines.join("\n") + "\n");
    fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    await browser.close();
    server.close();
}
const errors = consoleLines.filter(l => / PAGE ERROR|HTTP [45]\d\d /.test(l));
if (errors.length) {
    failed = true;
    console.error(errors.join("\n"));
}
console.log(failed ? "browser test FAILED" : "browser test passed");
process.exit(failed ? 1 : 0);
