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
import { buildDir, dump, errorsIn, openGame, phone, screenshotContent, screenshotDifference, screenshotShare,
  startBrowser } from "./browser.mjs";

const needs = "needs the game's screens and gameplay (PlayButton, Joystick, ResultButton), not in this build yet";
const shots = join(buildDir, "..", "web-shots");
let run, context, game, levelAtStart, gameplay = false;

before(async () => {
  run = await startBrowser();
  context = await run.browser.newContext(phone);
  game = await openGame(context, run.url);
  await game.goto("?seed=4");
  await game.waitForLine("FSM.Go States.SLobby");
  levelAtStart = Number(await dump(game.page, "level_cur"));
  const play = await game.where("PlayButton");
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

// What each screen must show, as the least share of the picture near a colour.
const looks = {
  lobby: { "the yellow title": [[255, 204, 38], 0.005], "the green play button": [[46, 166, 74], 0.02] },
  play: {
    "the board's white cells": [[255, 255, 255], 0.05],
    "the board's walls": [[198, 190, 178], 0.01],
    "the orange runner": [[240, 140, 50], 0.001],
  },
  result: { "the green next button": [[46, 166, 74], 0.02] },
};

async function shot(name) {
  const png = await game.page.screenshot({ path: join(shots, `${name}.png`) });
  const content = await screenshotContent(game.page, png);
  assert.ok(content.colours >= 8 && content.other > 0.1, `the ${name} screen looks blank: ${JSON.stringify(content)}`);
  for (const [what, [rgb, least]] of Object.entries(looks[name])) {
    const share = await screenshotShare(game.page, png, rgb);
    assert.ok(share >= least, `the ${name} screen lacks ${what}: ${share} of it is near ${rgb}, not ${least}`);
  }
  return png;
}

const up = [0, -1];
const won = () => game.lines.some((l) => l.includes("FSM.Go States.SResult"));

test("tapping play with a finger starts the level and a swipe moves the runner", async (t) => {
  if (!ready(t)) return;
  await game.settled("PlayButton");
  await shot("lobby");
  await game.startPlay();
  const before = await shot("play");
  // the first level's runner starts between two walls: up is its one way out
  const from = game.lines.length;
  await game.swipeOnStick(up);
  // the picture follows in the frames after the swipe, as many as the page draws
  let changed = 0;
  for (const until = Date.now() + 10000; changed <= 0.002 && Date.now() < until;)
    changed = await screenshotDifference(game.page, before, await game.page.screenshot());
  assert.ok(changed > 0.002, `the swipe changed the picture by ${changed} only`);
  // with this seed the first level's bot runs into the way of the runner sliding up
  await game.waitForLine("FSM.Go States.SResult", { from });
  assert.deepEqual(errorsIn(game.lines), []);
});

test("a level is won, the next follows, and level and coins survive a reload", async (t) => {
  if (!ready(t)) return;
  const kept = /^log: (the saves are kept in persistent storage|the browser keeps the saves in storage it may clear)$/;
  // the swipe up of the test before won the first level; alone, this test makes it
  if (!won()) {
    if (await dump(game.page, "is_playing") !== "True") await game.startPlay();
    await game.swipeOnStick(up);
  }
  await game.waitForLine("FSM.Go States.SResult");
  await game.waitForLine(kept);  // the win is worth keeping: the browser is asked to
  const next = await game.settled("ResultButton");
  await shot("result");
  const from = game.lines.length;
  await game.page.touchscreen.tap(next.x, next.y);
  await game.waitForLine("FSM.Go States.SLoad", { from });
  // after a win the next level skips the lobby and is played straight away
  await game.waitForLine("FSM.Go States.SPlay", { from });
  await game.waitForData("is_playing", "True");
  assert.equal(Number(await dump(game.page, "level_cur")), levelAtStart + 1);
  assert.equal(await dump(game.page, "level_title"), `LEVEL ${levelAtStart + 1}`);
  const coins = await dump(game.page, "total_coins");

  game.lines.length = 0;
  await game.page.reload();
  await game.waitForLine("FSM.Go States.SLobby");
  assert.equal(Number(await dump(game.page, "level_cur")), levelAtStart + 1);
  assert.equal(await dump(game.page, "level_title"), `LEVEL ${levelAtStart + 1}`);
  assert.equal(await dump(game.page, "total_coins"), coins);
  assert.deepEqual(errorsIn(game.lines), []);
});
