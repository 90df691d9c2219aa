// Measures the web build as a phone meets it, served by tools/web-server.mjs on 127.0.0.1:
// what a first visit downloads (the bytes the server sends, gzipped as a real host
// sends them), the time from navigation to the first drawn frame (a cold cache each
// run), and the time the game's frame callback takes in the settled lobby and in play.
// With a second build folder, the first-frame runs alternate between the two builds, so
// that both meet the same machine load, and the ratio of their medians is reported.
//   node tests/web/measure.mjs [runs] [BASELINE_BUILD]   (taskset -c 0,1 ... for two cores)
import { existsSync } from "node:fs";
import { join } from "node:path";
import { startServer } from "../../tools/web-server.mjs";
import { buildDir, offlineCopyMade, openGame, phone, startBrowser } from "./browser.mjs";

const runs = Number(process.argv[2] || 5);
const baseline = process.argv[3];
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const run = await startBrowser();

// a first visit: every file as it came, then the offline copy the page asks for (a build
// made without tools/web-build.sh has no service worker)
{
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  const start = run.bytesSent();
  await game.goto();
  if (existsSync(join(buildDir, "sw.js"))) await offlineCopyMade(game.page);
  const sent = run.bytesSent() - start;
  const files = await game.page.evaluate(() => performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource"))
    .map((e) => ({ name: new URL(e.name).pathname.slice(1) || "index.html", size: e.decodedBodySize, sent: e.encodedBodySize })));
  console.log("| file | size | sent |\n| --- | ---: | ---: |");
  for (const f of files) console.log(`| ${f.name} | ${kib(f.size)} | ${kib(f.sent)} |`);
  const size = files.reduce((a, f) => a + f.size, 0);
  console.log(`| the page's files | ${kib(size)} | ${kib(files.reduce((a, f) => a + f.sent, 0))} |\n`);
  console.log(`first visit, the offline copy included: the server sent ${kib(sent)} (${(sent / 1e6).toFixed(2)} MB)\n`);
  await context.close();
}

async function firstFrame(url) {
  const context = await run.browser.newContext(phone);  // a cold cache each time
  const game = await openGame(context, url);
  await game.goto();
  const ms = await game.page.evaluate(() => performance.getEntriesByName("tagalong-first-frame")[0].startTime);
  await context.close();
  return ms;
}
const report = (what, times) => console.log(`first drawn frame after navigation, ${what}: median ` +
  `${median(times).toFixed(0)} ms (runs: ${times.map((t) => t.toFixed(0)).join(", ")})`);
const other = baseline && (await startServer({ root: baseline }));
const firstFrames = [], baselineFrames = [];
for (let i = 0; i < runs; ++i) {
  firstFrames.push(await firstFrame(run.url));
  if (other) baselineFrames.push(await firstFrame(other.url));
}
report("this build", firstFrames);
if (other) {
  report(`the baseline ${baseline}`, baselineFrames);
  console.log(`this build / baseline: ${(median(firstFrames) / median(baselineFrames)).toFixed(2)}`);
  other.server.close();
}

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

async function frames(where) {
  await game.page.evaluate(() => { window.tagalongFrameTimes.length = 0; });
  await game.page.waitForTimeout(3000);
  const times = await game.page.evaluate(() => window.tagalongFrameTimes);
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`frame callback in ${where}: ${times.length} frames in 3 s, mean ${mean.toFixed(2)} ms, ` +
    `median ${median(times).toFixed(2)} ms, p95 ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms`);
}
// as a finger would: the lobby once its panels are in, play once PLAY is tapped there
await game.settled("PlayButton");
await frames("the lobby");
await game.startPlay();
await frames("play");
await run.close();
