// What a phone does to the page around the game: it is held sideways from the start,
// and its GL context is taken away in play and given back.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { canvasLayout, dump, errorsIn, openGame, phone, screenshotContent, startBrowser } from "./browser.mjs";

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.close(); });

const looksDrawn = async (page, options) => {
  const shot = await screenshotContent(page, await page.screenshot(options));
  assert.ok(shot.colours >= 8 && shot.other > 0.1, `the picture looks blank: ${JSON.stringify(shot)}`);
};

test("held sideways, the game stands upright in the middle, unstretched, with a word to turn the phone", async () => {
  const context = await run.browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("FSM.Go States.SLobby");
  const at = await canvasLayout(game.page);
  assert.equal(at.height, 390);
  assert.ok(Math.abs(at.width / at.height - 9 / 16) < 0.01, `the canvas is ${at.width} × ${at.height}`);
  assert.ok(Math.abs(at.left + at.width / 2 - 844 / 2) < 1, `the canvas is not in the middle: ${JSON.stringify(at)}`);
  assert.deepEqual(at.pixels, [Math.round(at.width * 3), 390 * 3]);
  const hint = game.page.locator("#turn");
  assert.ok(await hint.isVisible());
  assert.match(await hint.textContent(), /upright/);
  await looksDrawn(game.page, { clip: { x: at.left, y: 0, width: at.width, height: at.height } });

  // a finger on the column plays: the page's and the game's positions agree
  const play = await game.settled("PlayButton");
  assert.ok(Math.abs(play.x - 844 / 2) < 5, `PLAY is at ${play.x}, not in the middle of the page`);
  await game.startPlay();
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});

test("a GL context lost in play pauses the game with a word, and play goes on where it was once it is back", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto();
  await game.startPlay();
  const level = await dump(game.page, "level_cur");
  const notice = game.page.locator("#notice");

  await game.page.evaluate(() => {
    window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await game.waitForLine("warning: the WebGL context was lost");
  await game.waitForData("is_playing", "False");
  assert.ok(await notice.isVisible());

  await game.page.evaluate(() => window.loseContext.restoreContext());
  await game.waitForLine("the WebGL context is back");
  assert.ok(await notice.isHidden());
  await looksDrawn(game.page);

  // the pause screen's button, and the first level's winning swipes still win it
  const resume = await game.settled("MessageButton");
  await game.page.touchscreen.tap(resume.x, resume.y);
  await game.waitForData("is_playing", "True");
  await game.gone("MessageButton");
  assert.equal(await dump(game.page, "level_cur"), level);
  const from = game.lines.length;
  await game.playFirstLevel();
  await game.waitForLine("FSM.Go States.SResult", { from });
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});
