// Stored settings live in the page's localStorage: every key of them survives the
// game's own writes and a reload, an unreadable text is kept aside rather than
// overwritten, a write the browser refuses is reported while the stored text
// stays as it was, and two tabs of one browser each keep what the other saved.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { buildDir, errorsIn, openGame, phone, startBrowser } from "./browser.mjs";

const shots = join(buildDir, "..", "web-shots");

const key = "tagalong.settings";
let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.close(); });

// A context whose storage holds `text` under the settings key before the game starts.
async function contextWith(text, extraInit) {
  const context = await run.browser.newContext(phone);
  await context.addInitScript(([k, t]) => {
    if (!sessionStorage.getItem("seeded")) {
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem(k, t);
    }
  }, [key, text]);
  if (extraInit) await context.addInitScript(extraInit);
  return context;
}

const stored = (page) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);

test("a settings key beside the progress stays in the page's storage through a win and a reload", async () => {
  // the pause screen's vibration toggle, stored as the settings' other keys are
  const context = await contextWith(JSON.stringify({ settings_vibration: "off" }));
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("FSM.Go States.SLobby");
  const say = (line) => game.page.evaluate((l) => window.Module.tagalongCommand(l), line);
  await say("signal btn_play");
  await game.waitForLine("FSM.Go States.SPlay");
  await say("signal win");
  await game.waitForLine("FSM.Go States.SResult");
  const won = await stored(game.page);
  assert.equal(JSON.parse(won.prefs_data).level, 1);
  assert.equal(won.settings_vibration, "off");

  await game.page.reload();
  await game.waitForLine("FSM.Go States.SLobby");
  // a signalled win earns no stars, so the reload may record what was reached as opened, as it
  // does for a save from before chapters; everything else reads back as the win left it
  const withoutStars = ({ stars_data, ...rest }) => rest;
  const reloaded = await stored(game.page);
  assert.deepEqual(withoutStars(reloaded), withoutStars(won));
  if (reloaded.stars_data !== undefined) assert.equal(JSON.parse(reloaded.stars_data).opened, 1);
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});

test("bad saved progress is set aside through the page's storage and stays so after a reload", async () => {
  const context = await contextWith(JSON.stringify({ prefs_data: "not a record", other: "kept" }));
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("FSM.Go States.SLobby");
  assert.match(errorsIn(game.lines).join("\n"), /Saved progress "prefs_data" cannot be read/);
  const after = await stored(game.page);
  assert.equal(after["prefs_data.unreadable-1"], "not a record");
  assert.equal(after.other, "kept");

  game.lines.length = 0;
  await game.page.reload();
  await game.waitForLine("FSM.Go States.SLobby");
  assert.deepEqual(errorsIn(game.lines), []);
  assert.equal((await stored(game.page))["prefs_data.unreadable-1"], "not a record");
  await context.close();
});

test("an unreadable settings text is moved to a key of its own, never overwritten", async () => {
  const context = await contextWith("{ this is not JSON");
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("FSM.Go States.SLobby");
  const line = errorsIn(game.lines).find((l) => l.includes("Stored settings"));
  assert.match(line, /localStorage\["tagalong\.settings"\] cannot be read .*kept aside as localStorage\["tagalong\.settings\.unreadable-1"\]/);
  assert.equal(await game.page.evaluate(() => localStorage.getItem("tagalong.settings.unreadable-1")), "{ this is not JSON");
  await context.close();
});

test("a write the browser refuses is reported and the stored text is left as it was", async () => {
  const before = JSON.stringify({ prefs_data: "not a record" });
  const context = await contextWith(before, () => {
    const real = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (k === "tagalong.settings") throw new DOMException("the quota is used up", "QuotaExceededError");
      return real.call(this, k, v);
    };
  });
  const game = await openGame(context, run.url);
  await game.goto();
  // setting the bad progress aside is a write: the full storage refuses it
  await game.waitForLine(/not saved: cannot write localStorage\["tagalong\.settings"\]: QuotaExceededError/);
  assert.equal(await game.page.evaluate((k) => localStorage.getItem(k), key), before);
  await game.waitForLine("FSM.Go States.SLobby");
  await context.close();
});

const say = (game, line) => game.page.evaluate((l) => window.Module.tagalongCommand(l), line);
const level = (name) => ({ name, levelSize: { x: 5, y: 7 }, startPos: { x: 2, y: 0 }, walls: [], bots: [{ x: 4, y: 6 }] });

test("two tabs of one browser keep each other's saves, and the second hears of the first", async () => {
  const context = await run.browser.newContext(phone);
  const a = await openGame(context, run.url);
  await a.goto();
  await a.waitForLine("FSM.Go States.SLobby");
  const b = await openGame(context, run.url);
  await b.goto("#editor");
  await b.waitForLine("also open in another tab; each saves what it changes");
  // a tap lands in the page's next frame: each waits for the one before
  const saveALevel = async (cell, count) => {
    for (const l of ["tap EditorNew", "tap ToolBot", `tap-cell ${cell} 6`, "tap EditorSave"]) {
      await say(b, l);
      await b.page.waitForTimeout(100);
    }
    await b.page.waitForFunction(([k, n]) => JSON.parse(JSON.parse(localStorage.getItem(k) || "{}").custom_levels || "[]").length === n, [key, count]);
  };
  await saveALevel(4, 1);
  // tab A takes B's level up: its map lists it (a tile out of view is made, not shown); a
  // tab behind another draws no frames, so A comes to the front for its taps
  await a.page.bringToFront();
  await say(a, "tap MapButton");
  await a.page.waitForTimeout(500);
  const tile = await a.where("MyTile1");
  assert.ok(!/no object is named/.test(tile.why ?? ""), JSON.stringify(tile));
  await say(a, "tap MapBackButton");
  await a.page.waitForTimeout(300);
  await b.page.bringToFront();
  await say(a, "signal btn_play");
  await a.waitForLine("FSM.Go States.SPlay");
  await say(a, "signal win");  // tab A never saw B's level, and writes over none
  await a.waitForLine("FSM.Go States.SResult");
  await saveALevel(3, 2);  // tab B never saw A's win, and takes none back
  const now = await stored(a.page);
  assert.equal(JSON.parse(now.prefs_data).level, 1);
  assert.deepEqual(JSON.parse(now.custom_levels).map((l) => l.name), ["MY LEVEL 1", "MY LEVEL 2"]);
  assert.equal(a.lines.filter((l) => l.includes("also open in another")).length, 0, "the first tab is not told");
  assert.deepEqual(errorsIn([...a.lines, ...b.lines]), []);
  await context.close();
});

test("an unreadable save that storage is too full to keep aside is never written over, and the page says so", async () => {
  const full = JSON.stringify({ prefs_data: JSON.stringify({ level: 30, coins: 500 }),
    custom_levels: JSON.stringify(Array.from({ length: 200 }, (_, i) => level("MINE " + i))) });
  const cut = full.slice(0, -3);
  const context = await contextWith(cut, () => {
    if (localStorage.getItem("filler-0") !== null) return;
    for (let size = 1 << 20, i = 0; size >= 1;) try { localStorage.setItem("filler-" + i++, "x".repeat(size)); } catch { size >>= 1; }
  });
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("FSM.Go States.SLobby");
  assert.match(errorsIn(game.lines).join("\n"), /cannot be read .* and cannot be kept aside \(QuotaExceededError/);
  await game.waitForLine("warning: progress is not being saved: storage is full");
  mkdirSync(shots, { recursive: true });
  await game.page.screenshot({ path: join(shots, "storage-full.png") });
  await say(game, "signal btn_play");
  await game.waitForLine("FSM.Go States.SPlay");
  await say(game, "signal win");
  await game.waitForLine("FSM.Go States.SResult");
  assert.equal(await game.page.evaluate((k) => localStorage.getItem(k), key), cut);
  await context.close();
});
