// Draws the page's icons (web/icons/*.png) from web/icon.svg in headless Chromium: the sizes
// browsers and stores ask for, 48 to 512 px, the same picture shrunk into the middle 80 % on a
// full background for launchers that cut their own shape (maskable), the apple-touch-icon and the
// favicon. Run it again after changing the picture: node tools/web_icons.mjs
// (playwright-core from tests/web/node_modules; the browser is `chromium` on PATH or QV_CHROMIUM).
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "tests", "web", "package.json"));
const { chromium } = require("playwright-core");

const svg = fs.readFileSync(path.join(root, "web", "icon.svg"), "utf8");
const out = path.join(root, "web", "icons");
fs.mkdirSync(out, { recursive: true });

const plain = [48, 72, 96, 128, 144, 192, 256, 384, 512];
const maskable = [192, 512];
const jobs = [
    ...plain.map(size => ({ file: `icon-${size}.png`, size, inset: 0 })),
    ...maskable.map(size => ({ file: `icon-maskable-${size}.png`, size, inset: 0.1 })),
    { file: "apple-touch-icon.png", size: 180, inset: 0 },
    { file: "favicon-32.png", size: 32, inset: 0 },
];

const browser = await chromium.launch({
    executablePath: process.env.QV_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
           ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
});
try {
    const page = await browser.newPage({ deviceScaleFactor: 1 });
    const data = "data:image/svg+xml;base64," + Buffer.from(svg).toString("base64");
    for (const { file, size, inset } of jobs) {
        await page.setViewportSize({ width: size, height: size });
        const pad = Math.round(size * inset);
        await page.setContent(`<html><body style="margin:0;background:#1d2230">
            <img src="${data}" style="display:block;position:absolute;left:${pad}px;top:${pad}px;width:${size - 2 * pad}px;height:${size - 2 * pad}px">
            </body></html>`);
        await page.waitForFunction(() => document.images[0].complete);
        await page.screenshot({ path: path.join(out, file), omitBackground: false });
        console.log(`web/icons/${file}`);
    }
} finally {
    await browser.close();
}
