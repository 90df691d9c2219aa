// The level editor on a phone: a level made by touch from "#editor", shared as a link
// (in the address and copied, or through the system's share sheet and shown in the
// installed app), and the link opened in a new page plays that level to a win; a link
// that holds no sound level is refused and the game starts as usual.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { buildDir, dump, errorsIn, openGame, phone, startBrowser, swipe } from "./browser.mjs";

const shots = join(buildDir, "..", "web-shots");
let run;
before(async () => {
  run = await startBrowser();
  mkdirSync(shots, { recursive: true });
});
after(async () => { await run?.close(); });

const locate = async (page, name) => {
  const at = await page.evaluate((n) => window.Module.tagalongLocate(n), name);
  assert.ok(!at.why, `${name}: ${at.why}`);
  return at;
};

// Where a finger meets a cell of the board: the game's aim in canvas pixels, in CSS pixels.
async function cell(page, x, y) {
  const printed = await page.evaluate((c) => window.Module.tagalongCommand(c), `cell ${x} ${y}`);
  const m = /^cell: \S+ \S+ at (\S+) (\S+)$/m.exec(printed);
  assert.ok(m, `cell ${x} ${y} printed ${JSON.stringify(printed)}`);
  return page.evaluate(([px, py]) => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { x: r.left + px * r.width / c.width, y: r.top + py * r.height / c.height };
  }, [Number(m[1]), Number(m[2])]);
}

async function tap(page, at) {
  await page.touchscreen.tap(at.x, at.y);
}

// Polls the game's store until `key` matches `pattern`: a tap is the game's once a frame has run.
async function waitForMatch(page, key, pattern, timeout = 10000) {
  const until = Date.now() + timeout;
  let now;
  while (!pattern.test((now = await dump(page, key)) ?? "")) {
    if (Date.now() > until) throw new Error(`${key} is ${JSON.stringify(now)}, not ${pattern}, after ${timeout} ms`);
    await page.waitForTimeout(50);
  }
}

// The editor opened from "#editor" and a level made by touch in it: the bot, walled in at
// the top of the left column, can only slide down it, so the runner's swipe up that column
// catches it, whatever it does.
async function makeLevel(context) {
  const editor = await openGame(context, run.url);
  await editor.goto("#editor");
  await editor.page.waitForFunction(() => !window.Module.tagalongLocate("ToolRunner").why);
  const page = editor.page;
  const made = [["ToolRunner", 0, 0], ["ToolWall", 1, 3], ["ToolWall", 0, 4], ["ToolBot", 0, 3]];
  for (const [tool, x, y] of made) {
    await tap(page, await locate(page, tool));
    await editor.waitForData(`editor_tool_${tool.slice(4).toLowerCase()}`, "True");
    await tap(page, await cell(page, x, y));
  }
  // the checker's tries, seeded, on the phone as on the desktop
  await waitForMatch(page, "editor_status", /^a careful player wins in about 1 swipe$/);
  return editor;
}

test("a level made by touch is shared as a link that plays it in a new page", async () => {
  const context = await run.browser.newContext(phone);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: run.url });
  const editor = await makeLevel(context);
  const page = editor.page;
  await page.screenshot({ path: join(shots, "editor.png") });

  await tap(page, await locate(page, "EditorShare"));
  await page.waitForURL(/#level=[A-Za-z0-9_-]+$/);
  const link = page.url();
  await editor.waitForData("editor_note", "link copied, and in the address bar");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);

  const shared = await openGame(context, run.url);
  await shared.goto(link.slice(run.url.length));
  await shared.waitForLine("FSM.Go States.SPlay");
  await shared.waitForData("is_playing", "True");
  assert.equal(await dump(shared.page, "level_title"), "SHARED");
  // the board is the level made: 5 by 7
  await cell(shared.page, 4, 6);
  await shared.page.evaluate(() => window.Module.tagalongCommand("cell 5 0"));
  await shared.waitForLine("error: cell 5 0: cell (5, 0) is outside the 5x7 grid");
  const start = await cell(shared.page, 0, 1);
  await swipe(shared.page, start, { x: start.x, y: start.y - 120 });
  await shared.waitForLine("FSM.Go States.SResult");
  await shared.page.waitForTimeout(1500);  // for the picture only: the stars pop in
  await shared.page.screenshot({ path: join(shots, "shared-level.png") });
  assert.deepEqual(errorsIn(editor.lines), []);
  assert.deepEqual(errorsIn(shared.lines), ["error: cell 5 0: cell (5, 0) is outside the 5x7 grid"]);
  await context.close();
});

test("the installed app, with no address bar, shares through the system's sheet and shows the link", async () => {
  const context = await run.browser.newContext(phone);
  await context.addInitScript(() => {
    window.sharedLinks = [];
    navigator.share = async (data) => { window.sharedLinks.push(data.url); };
    const media = window.matchMedia.bind(window);
    window.matchMedia = (q) => (/display-mode: standalone/.test(q) ? { matches: true, media: q } : media(q));
  });
  const editor = await makeLevel(context);
  const page = editor.page;
  await tap(page, await locate(page, "EditorShare"));
  await page.waitForURL(/#level=[A-Za-z0-9_-]+$/);
  const link = page.url();
  await editor.waitForData("editor_note", "sharing the link, also shown on screen");
  assert.deepEqual(await page.evaluate(() => window.sharedLinks), [link]);
  assert.equal(await page.inputValue("#link-text"), link);
  await page.screenshot({ path: join(shots, "shared-link.png") });
  await page.locator("#link-close").tap();
  await page.locator("#link").waitFor({ state: "hidden" });
  assert.deepEqual(errorsIn(editor.lines), []);
  await context.close();
});

test("a link that holds no level to play is refused and the game starts as usual", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto("#level=eyJsZXZlbFNpemUiOiB7IngiOiAzLCAieSI6IDN9fQ");  // a 3x3 grid without a bot
  await game.waitForLine("FSM.Go States.SLobby");
  assert.deepEqual(errorsIn(game.lines), [
    "error: The level link in the address is refused: the level cannot be played: bots: no bot: there is nothing to catch",
  ]);
  await context.close();
});
