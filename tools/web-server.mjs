// A small static server for the web build: only the page's own files, with the
// MIME types browsers need (application/wasm lets the wasm compile while it downloads).
//   node tools/web-server.mjs [--port N] [--root DIR]
// Binds to 127.0.0.1 only. Also used by the browser tests (startServer).
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// The build folder also holds the build's own files: only names of the page's kinds are served.
const servable = /^\/[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;

export function startServer({ root, port = 0, host = "127.0.0.1" }) {
  const folder = resolve(root);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const name = path === "/" ? "/index.html" : path;
    const type = types[extname(name)];
    if ((req.method !== "GET" && req.method !== "HEAD") || !servable.test(name) || !type) {
      res.writeHead(404).end();
      return;
    }
    const file = join(folder, name);
    try {
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": type, "Content-Length": body.length, "Cache-Control": "no-cache" });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok({ server, url: `http://${host}:${server.address().port}/` }));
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
