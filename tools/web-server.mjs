// A small static server for the web build that answers as a real host would: only the
// page's own files, with the types browsers need (application/wasm lets the wasm compile
// while it downloads), gzip-compressed where the browser accepts it, and with caching
// headers: every file is revalidated by its ETag (the names carry no version; the
// service worker keeps the offline copy), so an unchanged file costs a 304.
//   node tools/web-server.mjs [--port N] [--root DIR]
// Binds to 127.0.0.1 only. Also used by the browser tests (startServer).
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readdir, readFile, stat } from "node:fs/promises";
import { extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};
const compressed = new Set([".png"]);  // already compressed: sent as they are

// The build folder also holds the build's own files: only names of the page's kinds are served.
const servable = /^\/[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;

// A file's bodies, made once for each version of the file on disk.
async function bodiesOf(cache, file) {
  const { mtimeMs, size } = await stat(file);
  const kept = cache.get(file);
  if (kept && kept.mtimeMs === mtimeMs && kept.size === size) return kept;
  const plain = await readFile(file);
  const tag = createHash("sha256").update(plain).digest("hex").slice(0, 20);
  const gzip = compressed.has(extname(file)) ? null : gzipSync(plain, { level: 9 });
  const made = { mtimeMs, size, plain, gzip, tag };
  cache.set(file, made);
  return made;
}

export async function startServer({ root, port = 0, host = "127.0.0.1" }) {
  const folder = resolve(root);
  const cache = new Map();
  // compressed before the first request, so that no request waits for it
  for (const name of await readdir(folder))
    if (types[extname(name)] && servable.test("/" + name)) await bodiesOf(cache, join(folder, name)).catch(() => {});
  let sent = 0;
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const name = path === "/" ? "/index.html" : path;
    const type = types[extname(name)];
    if ((req.method !== "GET" && req.method !== "HEAD") || !servable.test(name) || !type) {
      res.writeHead(404).end();
      return;
    }
    let file;
    try {
      file = await bodiesOf(cache, join(folder, name));
    } catch {
      res.writeHead(404).end();
      return;
    }
    const gzip = file.gzip && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    const body = gzip ? file.gzip : file.plain;
    const etag = `"${file.tag}${gzip ? "-gz" : ""}"`;
    const headers = { "Content-Type": type, "Cache-Control": "no-cache", ETag: etag, "X-Content-Type-Options": "nosniff" };
    if (file.gzip) headers.Vary = "Accept-Encoding";
    if ((req.headers["if-none-match"] || "").split(/\s*,\s*/).includes(etag)) {
      res.writeHead(304, headers).end();
      return;
    }
    if (gzip) headers["Content-Encoding"] = "gzip";
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    sent += body.length;
    res.end(body);
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () =>
      ok({ server, url: `http://${host}:${server.address().port}/`, bytesSent: () => sent }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const port = Number(option("--port", "8080"));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`web-server: --port must be a port number, not ${option("--port")}`);
    process.exit(2);
  }
  const root = option("--root", join(fileURLToPath(new URL(".", import.meta.url)), "..", "build", "web"));
  const { url } = await startServer({ root, port });
  console.log(`Serving ${root} at ${url}`);
}
