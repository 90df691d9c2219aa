// Measures the web build as a phone meets it, served by tools/web-server.mjs on 127.0.0.1:
// what a first visit downloads (the bytes the server sends, gzipped as a real host
// sends them), the time from navigation to the first drawn frame (a cold cache each
// run), and the time the game's frame callback takes in the settled lobby and in play.
//   node tests/web/measure.mjs [runs]          (taskset -c 0,1 ... for two cores)
import { offlineCopyMade, openGame, phone, startBrowser } from "./browser.mjs";

const runs = Number(process.argv[2] || 5);
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const run = await startBrowser();

// a first visit: every file as it came, then the offline copy the page asks for
{
  const context = await run.browser.newContext(phone);
  const game = await openGame(context, run.url);
  const start = run.bytesSent();
  await game.goto();
  const toFirstFrame = run.bytesSent() - start;
  await offlineCopyMade(game.page);
  const withCopy = run.bytesSent() - start;
  const files = await game.page.evaluate(() => performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource"))
    .map((e) => ({ name: new URL(e.name).pathname.slice(1) || "index.html", size: e.decodedBodySize, sent: e.encodedBodySize })));
  console.log("| file | size | sent |\n| --- | ---: | ---: |");
  for (const f of files) console.log(`| ${f.name} | ${kib(f.size)} | ${kib(f.sent)} |`);
  const size = files.reduce((a, f) => a + f.size, 0);
  console.log(`| all | ${kib(size)} | ${kib(files.reduce((a, f) => a + f.sent, 0))} |\n`);
  console.log(`first visit: the server sent ${kib(toFirstFrame)} up to the first frame, ` +
    `${kib(withCopy)} once the offline copy was made\n`);
  await context.close();
}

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
