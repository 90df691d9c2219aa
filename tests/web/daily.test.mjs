// The daily board on a phone, on a fixed date: DAILY, PLAY and a swipe make the day played;
// SHARE copies a short result and the board's link, the page's address left as it was; and
// the link, opened in a fresh browser, plays the same board with the same bots' replies.
// The page's level maker makes, byte for byte, what the desktop build's makes.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { buildDir, dump, errorsIn, openGame, phone, startBrowser } from "./browser.mjs";

const shots = join(buildDir, "..", "web-shots");
let run;
before(async () => {
  run = await startBrowser();
  mkdirSync(shots, { recursive: true });
});
after(async () => { await run?.close(); });

async function tap(game, name) {
  const at = await game.settled(name);
  await game.page.touchscreen.tap(at.x, at.y);
}

test("the day's result and its board's link open the same board in a fresh browser", async () => {
  const context = await run.browser.newContext(phone);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: run.url });
  const game = await openGame(context, run.url);
  await game.goto("?date=2024-03-15");
  await game.waitForLine("FSM.Go States.SLobby");
  await tap(game, "DailyButton");
  await game.waitForData("daily_date", "2024-03-15");
  await tap(game, "DailyPlayButton");
  await game.waitForLine("FSM.Go States.SPlay");
  await game.waitForData("is_playing", "True");
  assert.equal(await dump(game.page, "level_title"), "DAILY");
  const board = { cells: await dump(game.page, "bot_cells"), plans: await dump(game.page, "bot_plans") };
  assert.ok(board.plans, "the bots' replies are shown");
  await game.swipeOnStick([0, -1]);  // the day is played from its first move on

  await tap(game, "PauseButton");
  await tap(game, "HomeButton");  // HOME from a daily: back on its screen
  await game.waitForData("daily_shareable", "True");
  await game.page.screenshot({ path: join(shots, "daily.png") });
  const from = game.lines.length;
  await tap(game, "DailyShareButton");
  await game.waitForLine(/^log: Daily result /, { from });
  const copied = await game.page.evaluate(() => navigator.clipboard.readText());
  const [text, link] = copied.split("\n");
  assert.match(text, /^Tagalong daily 2024-03-15: (★|☆){3} .+ · streak 1$/);
  assert.ok(link.startsWith(run.url + "#level="), link);
  assert.ok(!game.page.url().includes("#"), "the page's own address stays as it was");

  const fresh = await run.browser.newContext(phone);  // another player's browser: no saves
  const shared = await openGame(fresh, run.url);
  await shared.goto(link.slice(run.url.length));
  await shared.waitForLine("FSM.Go States.SPlay");
  await shared.waitForData("is_playing", "True");
  assert.equal(await dump(shared.page, "level_title"), "SHARED");
  assert.deepEqual({ cells: await dump(shared.page, "bot_cells"), plans: await dump(shared.page, "bot_plans") },
    board, "the same board, and the same bots' replies to the first swipe");
  assert.deepEqual(errorsIn(game.lines), []);
  assert.deepEqual(errorsIn(shared.lines), []);
  await fresh.close();
  await context.close();
});

// The desktop build beside the web one: TAGALONG_NATIVE, else the dev build, else the release build.
function nativeGame() {
  const found = [process.env.TAGALONG_NATIVE, join(buildDir, "..", "dev", "tagalong"), join(buildDir, "..", "release", "tagalong")]
    .find((p) => p && existsSync(p));
  if (!found) throw new Error("no desktop build to compare with: build the dev preset, or set TAGALONG_NATIVE");
  return found;
}

test("the page's level maker makes what the desktop's makes, on fifty days of daily boards", async () => {
  const native = nativeGame();
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto("");
  await game.waitForLine("FSM.Go States.SLobby");
  const weekdays = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"];
  for (let day = 19797; day < 19847; day++) {
    const recipe = `daily-${weekdays[(day + 3) % 7]}`;  // day 0, 1970-01-01, was a Thursday
    const desktop = execFileSync(native, ["--generate", String(day), "--recipe", recipe, "--json"], { encoding: "utf8" });
    const page = await game.page.evaluate((c) => window.Module.tagalongCommand(c), `generate ${day} ${recipe}`);
    assert.equal(page, `generated: ${desktop}`, `day ${day}, ${recipe}`);
  }
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});
