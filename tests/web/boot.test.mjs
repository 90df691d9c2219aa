// The page on a phone: it boots to the lobby, fills the screen at the device's
// pixel ratio, draws, and says so plainly when the browser has no WebGL 2.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { canvasLayout, dump, errorsIn, openGame, phone, screenshotContent, startBrowser } from "./browser.mjs";

let run;
before(async () => { run = await startBrowser(); });
after(async () => { await run?.close(); });

test("boots to the lobby with a drawn, full-page canvas", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("log: Info:    FSM.Go States.SLobby");
  assert.match(game.lines.find((l) => l.startsWith("log: WebGL: ")), /OpenGL ES 3\.0 \(WebGL 2\.0/);
  assert.deepEqual(errorsIn(game.lines), []);

  const state = await game.page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {
      size: [c.width, c.height],
      loadingGone: getComputedStyle(document.getElementById("loading")).display === "none",
      scrollable: document.scrollingElement.scrollHeight > innerHeight,
    };
  });
  assert.deepEqual(state, { size: [390 * 3, 844 * 3], loadingGone: true, scrollable: false });
  assert.equal(await dump(game.page, "game_title"), "TAGALONG");

  const shot = await screenshotContent(game.page, await game.page.screenshot());
  assert.ok(shot.colours >= 8 && shot.other > 0.1, `the lobby looks blank: ${JSON.stringify(shot)}`);

  // turning the phone: the canvas keeps upright in a column of the page's full height,
  // its pixels following its new size
  await game.page.setViewportSize({ width: 844, height: 390 });
  await game.page.waitForFunction(() => document.getElementById("canvas").height === 390 * 3);
  const turned = await canvasLayout(game.page);
  assert.ok(turned.width < turned.height, `the turned canvas is ${turned.width} × ${turned.height}`);
  assert.deepEqual(turned.pixels, [Math.round(turned.width * 3), 390 * 3]);
  await context.close();
});

test("the manifest's icons and screenshots are there at their sizes, and the page preloads the program", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto();
  const manifest = await game.page.evaluate(async () => {
    const m = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
    const sized = async (image) => {
      const bitmap = await createImageBitmap(await (await fetch(image.src)).blob());
      return { ...image, found: `${bitmap.width}x${bitmap.height}` };
    };
    return { ...m, icons: await Promise.all(m.icons.map(sized)), screenshots: await Promise.all(m.screenshots.map(sized)) };
  });
  for (const image of [...manifest.icons, ...manifest.screenshots])
    assert.equal(image.found, image.sizes, `${image.src} is ${image.found}, the manifest says ${image.sizes}`);
  for (const purpose of ["any", "maskable"])
    assert.ok(manifest.icons.some((i) => i.purpose === purpose && i.sizes === "512x512"), `no 512 px ${purpose} icon`);
  assert.ok(manifest.id && manifest.screenshots.every((s) => s.form_factor === "narrow" && s.label));
  // the program and its content are fetched once each, by the page's own preloads
  const fetched = await game.page.evaluate(() => performance.getEntriesByType("resource")
    .filter((e) => /tagalong\.(wasm|data)$/.test(e.name)).map((e) => `${e.name.split("/").pop()} ${e.initiatorType}`));
  assert.deepEqual(fetched.sort(), ["tagalong.data link", "tagalong.wasm link"]);
  assert.deepEqual(errorsIn(game.lines), []);
  assert.ok(!game.lines.some((l) => /preload/i.test(l)), game.lines.filter((l) => /preload/i.test(l)).join("\n"));
  await context.close();
});

test("a browser in German gets the game and the page in German, and a choice kept in the game wins", async () => {
  const context = await run.browser.newContext({ ...phone, locale: "de-DE" });
  const game = await openGame(context, run.url);
  await game.goto();
  await game.waitForLine("FSM.Go States.SLobby");
  assert.equal(await dump(game.page, "settings_language_name"), "DEUTSCH");
  assert.equal(await game.page.evaluate(() => document.documentElement.lang), "de");
  assert.equal(await game.page.locator("#update").textContent(), "Neue Version: neu starten");
  // the player goes round to French; the next start, before the game runs, is French too
  await game.page.evaluate(() => window.Module.tagalongCommand("tap PlayButton"));
  await game.waitForLine("FSM.Go States.SPlay");
  for (const line of ["tap PauseButton", "tap SettingsButton", "tap LanguageButton", "tap LanguageButton"]) {
    await game.page.evaluate((l) => window.Module.tagalongCommand(l), line);
    await game.page.waitForTimeout(700);  // the pause and the sheet come in
  }
  assert.equal(await dump(game.page, "settings_language_name"), "FRANÇAIS");
  assert.equal(await game.page.evaluate(() => document.documentElement.lang), "fr");
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.lang === "fr");
  assert.equal(await game.page.locator("#link-close").textContent(), "Fermer");
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});

test("sound starts with the first touch and stops while the page is hidden", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto();
  // Whether the browser holds the sound until a touch is its own policy, and the
  // harness's own calls count as gestures to it: what the game owns is that it
  // asks for sound on the first touch, and not before.
  assert.equal(await game.page.evaluate(() => window.Module.tagalongAudio.touched), false);
  await game.page.touchscreen.tap(50, 50);
  await game.page.waitForFunction(() => window.Module.tagalongAudio.touched && window.Module.tagalongAudio.ctx.state === "running");
  assert.equal(await game.page.evaluate(() => window.Module.tagalongAudio.ctx.sampleRate), 44100);
  const showPage = (shown) => game.page.evaluate((s) => {
    Object.defineProperty(document, "hidden", { value: !s, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: s ? "visible" : "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, shown);
  await showPage(false);
  await game.page.waitForFunction(() => window.Module.tagalongAudio.ctx.state === "suspended");
  await showPage(true);
  await game.page.waitForFunction(() => window.Module.tagalongAudio.ctx.state === "running");
  assert.deepEqual(errorsIn(game.lines), []);
  await context.close();
});

test("the inspector refuses what it cannot do and says why", async () => {
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  await game.goto();
  await assert.rejects(game.page.evaluate(() => window.Module.tagalongCommand("fly away")), /unknown verb|fly/);
  assert.deepEqual(await game.page.evaluate(() => window.Module.tagalongLocate("NoSuchThing")),
    { why: 'no object is named "NoSuchThing"' });
  await context.close();
});

test("without WebGL 2 the page explains instead of starting the game", async () => {
  const context = await run.browser.newContext(phone);
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  const asked = [];
  page.on("request", (r) => asked.push(new URL(r.url()).pathname));
  await page.goto(run.url);
  const problem = page.locator("#problem");
  await problem.waitFor({ state: "visible" });
  assert.match(await problem.textContent(), /needs WebGL 2/);
  // the program's preloads are asked for as the page is read, before anything can be
  // tested; its loader, which would start it, is not
  assert.ok(!asked.includes("/tagalong.js"), asked.join(", "));
  await context.close();
});
