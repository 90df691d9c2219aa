// The game as an app on the home screen: after one load it starts and plays with the
// network gone, and a new build served waits while the old one is open, never mixed
// with it, is announced, and takes over the next start that is alone.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../../tools/web-server.mjs";
import { buildDir, errorsIn, offlineCopyMade, openGame, phone, startBrowser } from "./browser.mjs";

// A game drawn in software keeps its page's process so busy that a service worker that
// is not yet running (a new build's) starts there only after a minute or so; on a phone,
// whose GPU draws, the page leaves it time. So while a new build installs, the old one's
// page is frozen: still open, and so still keeping the new build waiting, but idle. The
// take-over itself, which may not be carried out at all under the harness's debugger,
// is left out: the worker is only asked, and its answers checked.
const harnessMinute = 90000;

// Runs `step` while `page` is frozen (its tasks held, as a phone holds a page in the
// background), on another page of the same origin that has nothing to draw.
async function whileFrozen(page, url, step) {
  const cdp = await page.context().newCDPSession(page);
  const other = await page.context().newPage();
  try {
    await other.goto(url + "manifest.webmanifest");
    await cdp.send("Page.setWebLifecycleState", { state: "frozen" });
    return await step(other);
  } finally {
    await cdp.send("Page.setWebLifecycleState", { state: "active" });
    await other.close();
    await cdp.detach();
  }
}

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
  await game.waitForLine("FSM.Go States.SResult", { from });
  assert.deepEqual(fromNetwork, []);
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});

test("a new build waits while the old one is open, never mixed with it, and takes over a lone start", async () => {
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

    // a reload while the old build is open finds the new one (the page looks for it once
    // it has drawn) and keeps it waiting
    await game.page.reload();
    await game.page.waitForFunction(() => performance.getEntriesByName("tagalong-first-frame").length > 0);
    await whileFrozen(game.page, served.url, waiting);
    assert.equal(await game.page.title(), "Tagalong");
    // and says so, in a note whose tap is the restart into it
    await game.page.locator("#update").waitFor({ state: "visible" });
    const caches = await game.page.evaluate(() => caches.keys());
    assert.equal(caches.length, 2);
    assert.ok(caches.includes(oldCache), `the old build's cache is gone: ${caches}`);

    // a second page, while the first is open, starts the old build too
    const second = await openGame(context, served.url);
    await second.goto();
    await second.waitForLine("FSM.Go States.SLobby", { timeout: harnessMinute });
    assert.equal(await second.page.title(), "Tagalong");

    // with the first closed, a page that starts alone is answered that the new build
    // takes over, and a stale asking (from a page that gave up waiting) is refused
    await game.page.close();
    const ask = (when) => second.page.evaluate(async (asked) => {
      const worker = (await navigator.serviceWorker.getRegistration()).waiting;
      const channel = new MessageChannel();
      const answer = new Promise((ok) => { channel.port1.onmessage = (e) => ok(e.data); });
      worker.postMessage({ takeOver: asked ?? Date.now() }, [channel.port2]);
      return answer;
    }, when);
    assert.equal(await ask(0), "waiting");
    assert.equal(await ask(null), "taking-over");
    assert.deepEqual(errorsIn([...game.lines, ...second.lines]), []);
    await context.close();
  } finally {
    await new Promise((ok) => served.server.close(ok));
    rmSync(folder, { recursive: true, force: true });
  }
});
