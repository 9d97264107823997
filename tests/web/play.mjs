// Plays the browser build in headless Chromium the way a player on a phone does: touch only, a
// 360 x 640 screen at device-pixel ratio 3. Loads the page, goes Home, Play, world 1, wins level 1
// with swipes, reloads and finds level 2 open (the save came back from IndexedDB), opens a store
// link (a new tab), hides the tab (the game sleeps), then writes a contact message with the network off and finds it kept in the
// outbox. Screenshots of every step,
// the page's console and the measured figures go to the output folder.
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

const console_ = [];
const figures = {};
let step = 0;
const started = Date.now();
const note = text => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);

const server = await serve(pageDir);
// What a phone downloads: the game's code, its glue and its assets, as a server sends them.
figures.downloadBytes = { raw: 0, gzip: 0, br: 0 };
for (const [file, sizes] of server.files)
    if (/\.(wasm|js|data)$/.test(file))
        for (const kind of ["raw", "gzip", "br"]) figures.downloadBytes[kind] += sizes[kind].length;
const browser = await chromium.launch({
    executablePath: findChromium(),
    // The machine's network is closed: Chromium's own background connections stay off. WebGL
    // runs on SwiftShader where there is no GPU.
    args: [
        "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
    ],
});
let failed = false;
let page = null;
try {
    const context = await browser.newContext({
        viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    page = await context.newPage();
    page.on("console", m => console_.push(m.text()));
    page.on("pageerror", e => console_.push("PAGE ERROR: " + (e.stack || e.message)));
    const cdp = await context.newCDPSession(page);

    const call = (fn, ...args) =>
        page.evaluate(([fn, args]) => Module.ccall(fn, "string", args.map(() => "string"), args), [fn, args]);
    const scene = () => page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall("qv_scene", "string", [], []) : ""));
    async function waitFor(what, test, timeoutMs = 20000) {
        const until = Date.now() + timeoutMs;
        for (;;) {
            const value = await test();
            if (value) return value;
            if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
            await page.waitForTimeout(50);
        }
    }
    const waitScene = name => waitFor(`scene ${name} (on ${name})`, async () => (await scene()) === name);
    async function shot(name) {
        step += 1;
        const file = path.join(outDir, `${String(step).padStart(2, "0")}-${name}.png`);
        await page.screenshot({ path: file });
        note(`screenshot ${path.basename(file)}`);
    }
    // Where an object is, in CSS pixels of the page.
    async function pointOf(name) {
        const at = await waitFor(`${name} on screen`, () => call("qv_screen_point", name));
        const [fx, fy] = at.split(" ").map(Number);
        const box = await page.locator("#canvas").boundingBox();
        return { x: box.x + fx * box.width, y: box.y + fy * box.height };
    }
    async function tap(name) {
        const { x, y } = await pointOf(name);
        await page.touchscreen.tap(x, y);
        note(`tapped ${name} at ${x.toFixed(0)},${y.toFixed(0)}`);
    }
    // A finger drawn across the canvas centre, as a player swipes the ball.
    async function swipe(move) {
        const box = await page.locator("#canvas").boundingBox();
        const x = box.x + box.width / 2, y = box.y + box.height / 2;
        const reach = box.width * 0.15;
        const dx = move === "R" ? reach : move === "L" ? -reach : 0;
        const dy = move === "D" ? reach : move === "U" ? -reach : 0;
        const touch = (type, px, py) => cdp.send("Input.dispatchTouchEvent", {
            type, touchPoints: type === "touchEnd" ? [] : [{ x: px, y: py, id: 1 }],
        });
        await touch("touchStart", x, y);
        for (let i = 1; i <= 4; i++) {
            await page.waitForTimeout(16);
            await touch("touchMove", x + (dx * i) / 4, y + (dy * i) / 4);
        }
        await touch("touchEnd");
        note(`swiped ${move}`);
    }
    const dataFile = name => page.evaluate(name => {
        try { return FS.readFile("/libsdl/Quarvelin/Quarvelin/" + name, { encoding: "utf8" }); } catch { return null; }
    }, name);
    const saved = () => waitFor("the saves written to IndexedDB", () => page.evaluate(() => !Module.qvSaving()));
    async function openWorldOneMap() {
        await waitScene("Loading");
        await tap("PlayButton");
        await waitScene("Home");
        await shot("home");
        await tap("PlayButton");
        await waitScene("GameMode");
        await shot("worlds");
        await tap("World_1");
        await waitScene("Map");
        await page.waitForTimeout(300);
        await shot("map");
    }

    // --- First visit: the page, Home, world 1, level 1 won by swipes.
    await page.goto(server.url);
    await waitScene("Loading");
    figures.firstFrameMs = await waitFor("the first frame", () => page.evaluate(() => window.qvFirstFrameAt));
    note(`first frame ${figures.firstFrameMs.toFixed(0)} ms after the page started`);
    await shot("loading");
    // Browsers keep a page's sound off until the player touches it; the first tap turns it on.
    const soundState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    figures.soundBeforeTouch = await soundState();
    await openWorldOneMap();
    figures.soundAfterTouch = await soundState();
    if (figures.soundAfterTouch !== "running")
        throw new Error(`the sound is ${figures.soundAfterTouch} after the first touches (before: ${figures.soundBeforeTouch})`);
    const lookBefore = await call("qv_look", "Level_2");
    if (lookBefore !== "Black") throw new Error(`level 2 should be locked on a fresh map, shows ${lookBefore}`);
    await tap("Level_1");
    await tap("PlayButton");
    await waitScene("Main");
    await page.waitForTimeout(500);
    await shot("level-1");
    // Frame times are measured over the level's play alone, not the scene loads before it.
    await page.evaluate(() => Module.ccall("qv_frame_stats_restart", null, [], []));
    for (const move of solutionOf("Main", 1)) {
        await swipe(move);
        await page.waitForTimeout(900);
    }
    await waitFor("level 1 won (QuarvelinLevel.txt holds 2)", async () => (await dataFile("QuarvelinLevel.txt")) === "2");
    await saved();
    await page.waitForTimeout(500);
    figures.frameStats = await call("qv_frame_stats");
    await shot("level-1-won");
    note(figures.frameStats);

    // --- Second visit: the progress came back from IndexedDB.
    await page.reload();
    await waitScene("Loading");
    figures.firstFrameReloadMs = await waitFor("the first frame", () => page.evaluate(() => window.qvFirstFrameAt));
    const restored = await dataFile("QuarvelinLevel.txt");
    if (restored !== "2") throw new Error(`after the reload the save holds ${restored}`);
    await openWorldOneMap();
    const lookAfter = await call("qv_look", "Level_2");
    if (lookAfter !== "BlueLight") throw new Error(`level 2 should be open after the reload, shows ${lookAfter}`);
    note("level 2 is open after the reload");
    await tap("Level_2");
    await tap("PlayButton");
    await waitScene("Main");
    await page.waitForTimeout(500);
    await shot("level-2");

    // --- The tab hidden: the game sleeps (no frames, the sound paused) until it is shown again.
    const setHidden = hidden => page.evaluate(hidden => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const framesSoFar = async () => Number((/over (\d+) frames/.exec(await call("qv_frame_stats")) || [0, 0])[1]);
    const linesBefore = console_.length;
    await setHidden(true);
    await waitFor("the game asleep", async () => console_.indexOf("Asleep: the window is hidden", linesBefore) >= 0);
    const framesHidden = await framesSoFar();
    await page.waitForTimeout(1000);
    if ((await framesSoFar()) !== framesHidden) throw new Error("the game ran frames in a hidden tab");
    await setHidden(false);
    await waitFor("the game awake", async () => console_.lastIndexOf("Awake") > console_.lastIndexOf("Asleep: the window is hidden"));
    await waitFor("frames again", async () => (await framesSoFar()) > framesHidden);
    note("hidden, the game slept; shown, it ran on");

    // --- A store link opens in a new tab, and the game stays where it was.
    await page.reload();
    await waitScene("Loading");
    await tap("PlayButton");
    await waitScene("Home");
    const storeTab = context.waitForEvent("page", { timeout: 10000 });
    await tap("MoreGamesButton");
    const tab = await storeTab;
    const asked = await waitFor("the store link in the log", async () => console_.find(l => l.startsWith("OpenURL: ")));
    figures.storeLink = asked.slice("OpenURL: ".length);
    await tab.close();
    if ((await scene()) !== "Home") throw new Error(`after the store link the game shows ${await scene()}`);
    note(`the store link opened in a new tab: ${figures.storeLink}`);

    // --- The contact form with no network: the message waits in the outbox.
    await tap("ContactButton");
    await waitScene("Contact");
    await context.setOffline(true);
    const fields = { NameInput: "Ada", EmailInput: "ada@example.com", SubjectInput: "Hello", BodyInput: "Sent from a phone with no signal." };
    for (const [field, text] of Object.entries(fields)) {
        await tap(field);
        await page.keyboard.type(text, { delay: 10 });
    }
    await shot("contact-typed");
    await tap("SendButton");
    const outbox = await waitFor("the message in the outbox", async () => {
        const text = await dataFile("contact_outbox.json");
        // The outbox keeps each field as the form body will carry it (spaces as "+").
        return text && text.includes("Sent+from+a+phone+with+no+signal.") ? text : null;
    });
    await saved();
    await page.waitForTimeout(300);
    await shot("contact-offline");
    figures.outbox = JSON.parse(outbox);
    await context.setOffline(false);
    if (!console_.some(l => l.startsWith("Contact message waits in the outbox")))
        throw new Error("the game did not say the message waits in the outbox");
    note("the message waits in the outbox");
} catch (error) {
    failed = true;
    console.error("FAILED:", error.message);
    if (page) {
        const files = await page.evaluate(() => {
            const dir = "/libsdl/Quarvelin/Quarvelin/";
            try {
                return FS.readdir(dir).filter(n => !n.startsWith(".")).map(n => n + ": " + FS.readFile(dir + n, { encoding: "utf8" }).slice(0, 300));
            } catch (e) { return [String(e)]; }
        }).catch(e => [String(e)]);
        console.error("The data folder:\n  " + files.join("\n  "));
    }
} finally {
    fs.writeFileSync(path.join(outDir, "console.txt"), console_.join("\n") + "\n");
    fs.writeFileSync(path.join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    await browser.close();
    server.close();
}
const errors = console_.filter(l => l.startsWith("PAGE ERROR"));
if (errors.length) {
    failed = true;
    console.error(errors.join("\n"));
}
console.log(failed ? "browser test FAILED" : "browser test passed");
process.exit(failed ? 1 : 0);
