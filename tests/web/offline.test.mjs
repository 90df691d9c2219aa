// The game as an app on the home screen: after one load it starts and plays with the
// network gone, and a new build served is used from the next start on, never mixed
// with the old one.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../../tools/web-server.mjs";
import { buildDir, errorsIn, offlineCopyMade, openGame, phone, startBrowser } from "./browser.mjs";

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.close(); });

// Resolves once a newer build's worker has its files and waits.
const waiting = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const worker = registration.waiting || registration.installing ||
    await new Promise((ok) => registration.addEventListener("updatefound", () => ok(registration.installing)));
  if (worker.state === "installed") return;
  await new Promise((ok, fail) => worker.addEventListener("statechange", () => {
    if (worker.state === "installed") ok();
    else if (worker.state === "redundant") fail(new Error("the newer build's worker failed to install"));
  }));
});

test("after one load the game starts and plays with the network gone", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto();
  await offlineCopyMade(game.page);

  await context.setOffline(true);
  game.lines.length = 0;
  const fromNetwork = [];
  game.page.on("response", (r) => { if (!r.fromServiceWorker()) fromNetwork.push(r.url()); });
  await game.page.reload();
  await game.waitForLine("FSM.Go States.SLobby");
  await game.startPlay();
  const from = game.lines.length;
  await game.swipeOnStick([0, -1]);
  await game.waitForLine("FSM.Go States.SResult", { from, timeout: 5000 });
  assert.deepEqual(fromNetwork, []);
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});

test("a new build is used from the next start on, never mixed with the old", async () => {
  // a copy of the build that can be changed under the browser
  const folder = mkdtempSync(join(tmpdir(), "tagalong-build-"));
  for (const name of readdirSync(buildDir))
    if (/\.(html|js|css|wasm|data|webmanifest|png)$/.test(name)) copyFileSync(join(buildDir, name), join(folder, name));
  const served = await startServer({ root: folder });
  try {
    const context = await run.browser.newContext(phone);
    const game = await openGame(context, served.url);
    await game.goto();
    await offlineCopyMade(game.page);
    const [oldCache] = await game.page.evaluate(() => caches.keys());

    // the next build: another page title, and its own worker
    const index = join(folder, "index.html");
    writeFileSync(index, readFileSync(index, "utf8").replace("<title>Tagalong</title>", "<title>Tagalong, next</title>"));
    const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
    execFileSync("node", [join(repo, "tools", "web-worker.mjs"), folder]);

    // a reload while the old build is open finds the new one and keeps it waiting (under
    // the harness's debugger Chromium starts a page's second worker only a minute after
    // its first: without one, as on a phone, this takes milliseconds)
    await game.page.reload();
    await waiting(game.page);
    assert.equal(await game.page.title(), "Tagalong");

    // a second page, while the first is open, starts the old build too
    const second = await openGame(context, served.url);
    await second.goto();
    await second.waitForLine("FSM.Go States.SLobby");
    assert.equal(await second.page.title(), "Tagalong");

    // with the first closed, the next start is all of the new build's
    await game.page.close();
    second.lines.length = 0;
    await second.page.reload();
    await second.waitForLine("FSM.Go States.SLobby");
    assert.equal(await second.page.title(), "Tagalong, next");
    await offlineCopyMade(second.page);
    const now = await second.page.evaluate(() => caches.keys());
    assert.equal(now.length, 1);
    assert.notEqual(now[0], oldCache);
    assert.deepEqual(errorsIn([...game.lines, ...second.lines]), []);
    await context.close();
  } finally {
    await new Promise((ok) => served.server.close(ok));
    rmSync(folder, { recursive: true, force: true });
  }
});
