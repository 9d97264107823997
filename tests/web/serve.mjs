// A small static server for the page, with the content types browsers insist on for WebAssembly,
// and brotli or gzip when the browser takes it, compressed once when the server starts (as a
// real web server sends precompressed files), so no request waits for compression. Every answer
// carries an ETag and a Last-Modified date with "no-cache": a reload asks again and gets
// "304 Not Modified" for what it already has.
// As a program: node tests/web/serve.mjs PAGE_FOLDER [PORT] [HOST]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import crypto from "node:crypto";
import { fileURLToPath } from "node:url";

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
    ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};

// Every file of the folder, raw and compressed.
export function compressAll(root) {
    const files = new Map();
    for (const name of fs.readdirSync(root, { recursive: true })) {
        const file = path.join(root, String(name));
        if (!fs.statSync(file).isFile()) continue;
        const raw = fs.readFileSync(file);
        files.set(path.resolve(file), {
            raw,
            tag: crypto.createHash("sha256").update(raw).digest("base64url").slice(0, 22),
            modified: new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000),
            gzip: zlib.gzipSync(raw, { level: 9 }),
            br: zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }),
        });
    }
    return files;
}

export function serve(root, port = 0, host = "127.0.0.1") {
    const base = path.resolve(root);
    const files = compressAll(base);
    const served = [];  // every answer: { url, status }
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, "http://page").pathname);
        if (name.endsWith("/")) name += "index.html";
        const file = path.resolve(base, "." + name);
        if (!file.startsWith(base + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        const found = files.get(file);
        if (!found) {
            response.writeHead(404).end();
            return;
        }
        const headers = {
            "Content-Type": types[path.extname(file)] || "application/octet-stream",
            "Cache-Control": "no-cache",
            "Last-Modified": found.modified.toUTCString(),
            "Vary": "Accept-Encoding",
        };
        const accepts = request.headers["accept-encoding"] || "";
        let body = found.raw, encoding = "";
        if (/\bbr\b/.test(accepts)) {
            encoding = "br";
            body = found.br;
        } else if (/\bgzip\b/.test(accepts)) {
            encoding = "gzip";
            body = found.gzip;
        }
        if (encoding) headers["Content-Encoding"] = encoding;
        // One tag per encoding: each is a different sequence of bytes.
        headers.ETag = `"${found.tag}${encoding ? "-" + encoding : ""}"`;
        const asked = request.headers["if-none-match"];
        const since = Date.parse(request.headers["if-modified-since"] || "");
        const fresh = asked !== undefined
            ? asked.split(",").map(t => t.trim().replace(/^W\//, "")).some(t => t === headers.ETag || t === "*")
            : !Number.isNaN(since) && found.modified.getTime() <= since;
        served.push({ url: request.url, status: fresh ? 304 : 200 });
        if (fresh) {
            delete headers["Content-Type"];
            response.writeHead(304, headers).end();
            return;
        }
        response.writeHead(200, headers).end(body);
    });
    return new Promise(resolve => server.listen(port, host, () => {
        const { port: bound } = server.address();
        resolve({
            url: `http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${bound}/`, files, served,
            close: () => { server.closeAllConnections?.(); server.close(); },
        });
    }));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [root, port = "8080", host = "0.0.0.0"] = process.argv.slice(2);
    if (!root) {
        console.error("usage: node serve.mjs PAGE_FOLDER [PORT] [HOST]");
        process.exit(2);
    }
    const { url } = await serve(root, Number(port), host);
    console.log(`Serving ${root} on port ${port} (${url}); Ctrl-C stops`);
}
