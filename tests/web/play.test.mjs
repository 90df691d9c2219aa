// Playing on a phone with touch: play is tapped, swipes move the runner, a level
// is won, the next one follows, and level and coins survive a reload.
//
// These need the game's screens and gameplay (the objects "PlayButton",
// "Joystick" and "ResultButton"). Until they are in the build the tests skip
// with that reason; TAGALONG_WEB_REQUIRE_GAMEPLAY=1 makes them fail instead.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { buildDir, dump, errorsIn, openGame, phone, screenshotContent, screenshotDifference, startBrowser, swipe }
  from "./browser.mjs";

const needs = "needs the game's screens and gameplay (PlayButton, Joystick, ResultButton), not in this build yet";
const shots = join(buildDir, "..", "web-shots");
let run, context, game, gameplay = false;

before(async () => {
  run = await startBrowser();
  context = await run.browser.newContext(phone);
  game = await openGame(context, run.url);
  await game.goto("?seed=3");
  await game.waitForLine("FSM.Go States.SLobby");
  const play = await game.page.evaluate(() => window.Module.tagalongLocate("PlayButton"));
  gameplay = !play.why?.startsWith("no object is named");
  mkdirSync(shots, { recursive: true });
});
after(async () => { await run?.close(); });

function ready(t) {
  if (gameplay) return true;
  if (process.env.TAGALONG_WEB_REQUIRE_GAMEPLAY === "1") assert.fail(needs);
  t.skip(needs);
  return false;
}

async function locate(name) {
  const at = await game.page.evaluate((n) => window.Module.tagalongLocate(n), name);
  assert.ok(!at.why, `${name}: ${at.why}`);
  return at;
}

async function shot(name) {
  const png = await game.page.screenshot({ path: join(shots, `${name}.png`) });
  const content = await screenshotContent(game.page, png);
  assert.ok(content.colours >= 8 && content.other > 0.1, `the ${name} screen looks blank: ${JSON.stringify(content)}`);
  return png;
}

const directions = [[0, -1], [1, 0], [0, 1], [-1, 0]];
async function swipeFrom(centre, [dx, dy]) {
  await swipe(game.page, centre, { x: centre.x + dx * 120, y: centre.y + dy * 120 });
  await game.page.waitForTimeout(900);  // the slides of one move end well within this
}

test("tapping play with a finger starts the level and a swipe moves the runner", async (t) => {
  if (!ready(t)) return;
  await shot("lobby");
  const play = await locate("PlayButton");
  await game.page.touchscreen.tap(play.x, play.y);
  await game.waitForLine("FSM.Go States.SPlay");
  await game.page.waitForTimeout(500);
  const before = await shot("play");
  const stick = await locate("Joystick");
  // one of the four directions moves the runner off its start cell, whatever the level
  let moved = 0;
  for (const d of directions) {
    await swipeFrom(stick, d);
    moved = Math.max(moved, await screenshotDifference(game.page, before, await game.page.screenshot()));
    if (moved > 0.002 || game.lines.some((l) => l.includes("FSM.Go States.SResult"))) break;
  }
  assert.ok(moved > 0.002, `no swipe changed the picture (at most ${moved})`);
  assert.deepEqual(errorsIn(game.lines), []);
});

test("a level is won, the next follows, and level and coins survive a reload", async (t) => {
  if (!ready(t)) return;
  if (!game.lines.some((l) => l.includes("FSM.Go States.SPlay"))) {
    const play = await locate("PlayButton");
    await game.page.touchscreen.tap(play.x, play.y);
    await game.waitForLine("FSM.Go States.SPlay");
  }
  const level = Number(await dump(game.page, "level_cur"));
  const stick = await locate("Joystick");
  for (let i = 0; i < 60 && !game.lines.some((l) => l.includes("FSM.Go States.SResult")); ++i)
    await swipeFrom(stick, directions[i % 4]);
  await game.waitForLine("FSM.Go States.SResult", { timeout: 5000 });
  await game.page.waitForTimeout(600);
  const next = await locate("ResultButton");
  const from = game.lines.length;
  await game.page.touchscreen.tap(next.x, next.y);
  await game.waitForLine("FSM.Go States.SLoad", { from });
  await game.waitForLine(/FSM\.Go States\.S(Lobby|Play)/, { from: game.lines.findLastIndex((l) => l.includes("SLoad")) });
  assert.equal(Number(await dump(game.page, "level_cur")), level + 1);
  const coins = await dump(game.page, "total_coins");

  game.lines.length = 0;
  await game.page.reload();
  await game.waitForLine("FSM.Go States.SLobby");
  assert.equal(Number(await dump(game.page, "level_cur")), level + 1);
  assert.equal(await dump(game.page, "total_coins"), coins);
  assert.deepEqual(errorsIn(game.lines), []);
});
