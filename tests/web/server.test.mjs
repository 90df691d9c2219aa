// The web server answers as a real host would: compressed where the browser takes it,
// with the types browsers need, revalidated by ETag, and nothing but the page's files.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { get as httpGet } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { startServer } from "../../tools/web-server.mjs";

let folder, served;
const wasm = Buffer.alloc(4096, 7);
before(async () => {
  folder = mkdtempSync(join(tmpdir(), "tagalong-serve-"));
  writeFileSync(join(folder, "tagalong.wasm"), wasm);
  writeFileSync(join(folder, "icon-192.png"), Buffer.from("not really a png"));
  writeFileSync(join(folder, "build.ninja"), "rules");
  served = await startServer({ root: folder });
});
after(async () => {
  await new Promise((ok) => served.server.close(ok));
  rmSync(folder, { recursive: true, force: true });
});

// node's own http, as its fetch would decompress: the raw bytes are what is sent
const get = (name, headers = {}) => new Promise((ok, fail) => {
  httpGet(served.url + name, { headers }, (res) => {
    const parts = [];
    res.on("data", (p) => parts.push(p));
    res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
  }).on("error", fail);
});

test("a file is sent gzipped only to a browser that accepts it, and revalidates to a 304", async () => {
  const zipped = await get("tagalong.wasm", { "accept-encoding": "gzip, deflate, br" });
  assert.equal(zipped.status, 200);
  assert.equal(zipped.headers["content-type"], "application/wasm");
  assert.equal(zipped.headers["content-encoding"], "gzip");
  assert.equal(zipped.headers["cache-control"], "no-cache");
  assert.equal(zipped.headers.vary, "Accept-Encoding");
  assert.ok(zipped.body.length < wasm.length);
  assert.deepEqual(gunzipSync(zipped.body), wasm);

  const plain = await get("tagalong.wasm");
  assert.equal(plain.headers["content-encoding"], undefined);
  assert.deepEqual(plain.body, wasm);
  assert.notEqual(plain.headers.etag, zipped.headers.etag);

  const again = await get("tagalong.wasm", { "accept-encoding": "gzip", "if-none-match": zipped.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);

  // images are compressed already
  const icon = await get("icon-192.png", { "accept-encoding": "gzip" });
  assert.equal(icon.headers["content-type"], "image/png");
  assert.equal(icon.headers["content-encoding"], undefined);
});

test("only the page's files are served", async () => {
  for (const name of ["build.ninja", "missing.js", "..%2Fetc%2Fpasswd", ".hidden.js"])
    assert.equal((await get(name)).status, 404, name);
});
