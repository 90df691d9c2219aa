// Measures the web build: download size (gzipped), time from navigation to the
// first drawn frame in headless Chromium on 127.0.0.1, and the time the game's
// frame callback takes during play (the lobby until the screens are in).
//   node tests/web/measure.mjs [runs]
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { buildDir, openGame, phone, startBrowser } from "./browser.mjs";

const runs = Number(process.argv[2] || 5);
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

let raw = 0, packed = 0;
console.log("| file | size | gzipped |\n| --- | ---: | ---: |");
for (const name of ["tagalong.wasm", "tagalong.js", "tagalong.data", "index.html", "page.js", "page.css"]) {
  const body = readFileSync(join(buildDir, name));
  const z = gzipSync(body, { level: 9 }).length;
  raw += body.length;
  packed += z;
  console.log(`| ${name} | ${kib(body.length)} | ${kib(z)} |`);
}
console.log(`| all | ${kib(raw)} | ${kib(packed)} |\n`);

const run = await startBrowser();
const firstFrames = [];
for (let i = 0; i < runs; ++i) {
  const context = await run.browser.newContext(phone);  // a cold cache each time
  const game = await openGame(context, run.url);
  await game.goto();
  firstFrames.push(await game.page.evaluate(() => performance.getEntriesByName("tagalong-first-frame")[0].startTime));
  await context.close();
}
console.log(`first drawn frame after navigation: median ${median(firstFrames).toFixed(0)} ms ` +
  `(runs: ${firstFrames.map((t) => t.toFixed(0)).join(", ")})`);

// every animation-frame callback timed: the game's frame is the one the page asks for
const context = await run.browser.newContext(phone);
await context.addInitScript(() => {
  const real = window.requestAnimationFrame.bind(window);
  window.tagalongFrameTimes = [];
  window.requestAnimationFrame = (cb) => real((t) => {
    const start = performance.now();
    cb(t);
    window.tagalongFrameTimes.push(performance.now() - start);
  });
});
const game = await openGame(context, run.url);
await game.goto();
await game.waitForLine("FSM.Go States.SLobby");
let where = "lobby";
const play = await game.page.evaluate(() => window.Module.tagalongLocate("PlayButton"));
if (!play.why) {
  await game.page.touchscreen.tap(play.x, play.y);
  await game.waitForLine("FSM.Go States.SPlay");
  where = "play";
}
await game.page.evaluate(() => { window.tagalongFrameTimes.length = 0; });
await game.page.waitForTimeout(3000);
const times = await game.page.evaluate(() => window.tagalongFrameTimes);
const sorted = [...times].sort((a, b) => a - b);
const mean = times.reduce((a, b) => a + b, 0) / times.length;
console.log(`frame callback during ${where}: ${times.length} frames in 3 s, mean ${mean.toFixed(2)} ms, ` +
  `median ${median(times).toFixed(2)} ms, p95 ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms`);
await run.close();
