// Writes a web build's service worker, BUILD/sw.js, from web/sw.js.in: the build's files
// with the SHA-256 of each, and the build's name, a hash of them all, which names the
// worker's cache. Every build that changes any file so gets a worker of its own.
//   node tools/web-worker.mjs [BUILD_FOLDER]      (build/web when not given)
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

const repo = fileURLToPath(new URL("..", import.meta.url));
const folder = process.argv[2] || join(repo, "build", "web");
const template = join(repo, "web", "sw.js.in");

// the page's own files, the program emscripten made and the icons tools/icons.py drew
const names = [
  ...readdirSync(join(repo, "web")).filter((n) => !n.endsWith(".in")),
  "tagalong.js", "tagalong.wasm", "tagalong.data",
  "icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png",
].sort();

const sha256 = (data) => createHash("sha256").update(data).digest("hex");
const files = {};
for (const name of names) {
  try {
    files[name] = sha256(readFileSync(join(folder, name)));
  } catch (e) {
    console.error(`tools/web-worker.mjs: ${join(folder, name)} cannot be read (${e.code || e.message}): build it first`);
    process.exit(1);
  }
}
const build = sha256(names.map((n) => `${n} ${files[n]}\n`).join("")).slice(0, 16);
const text = readFileSync(template, "utf8").replace('"@BUILD@"', JSON.stringify(build))
  .replace("/*@FILES@*/ {}", JSON.stringify(files));
writeFileSync(join(folder, "sw.js"), text);
console.log(`service worker for build ${build}: ${names.length} files`);
