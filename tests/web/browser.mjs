// The browser tests' harness: the web build served on 127.0.0.1, Debian's
// Chromium driven headless through playwright-core, a phone-sized page, and the
// engine's console lines gathered as they come.
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { chromiumPath } from "../../tools/chromium.mjs";
import { startServer } from "../../tools/web-server.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const buildDir = process.env.TAGALONG_WEB_BUILD || join(repo, "build", "web");

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function startBrowser() {
  if (!existsSync(join(buildDir, "tagalong.wasm"))) throw new Error(`no web build in ${buildDir}: run tools/web-build.sh`);
  const { server, url, bytesSent } = await startServer({ root: buildDir });
  // launch() gives every run a fresh user-data folder of its own
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync",
      // WebGL 2 without a GPU
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    ],
  });
  return {
    browser,
    url,
    bytesSent,  // body bytes the server has sent, as they went (gzipped)
    async close() {
      await browser.close();
      await new Promise((ok) => server.close(ok));
    },
  };
}

// A page whose console lines ("log: …", "warning: …", "error: …") are kept in order.
export async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on("console", (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of [...waiters]) if (w.test(text)) w.done(text);
  });
  page.on("pageerror", (e) => lines.push(`pageerror: ${e.message}`));
  const game = {
    page,
    lines,
    // Resolves with the first line matching `pattern`, of those from index `from` on.
    waitForLine(pattern, { timeout = 20000, from = 0 } = {}) {
      const test = (t) => (typeof pattern === "string" ? t.includes(pattern) : pattern.test(t));
      const hit = lines.slice(from).find(test);
      if (hit) return Promise.resolve(hit);
      return new Promise((ok, fail) => {
        const w = {
          test,
          done: (t) => {
            clearTimeout(timer);
            waiters.splice(waiters.indexOf(w), 1);
            ok(t);
          },
        };
        const timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(w), 1);
          fail(new Error(`no console line ${pattern} within ${timeout} ms; the page said:\n${lines.join("\n")}`));
        }, timeout);
        waiters.push(w);
      });
    },
    async goto(path = "") {
      await page.goto(url + path);
      await page.waitForFunction(() => performance.getEntriesByName("tagalong-first-frame").length > 0 ||
        !document.getElementById("problem").hidden, null, { timeout: 30000 });
    },
    // The centre of a shown UI object in CSS pixels, or { why } it is not shown.
    where: (name) => page.evaluate((n) => window.Module.tagalongLocate(n), name),
    async locate(name) {
      const at = await game.where(name);
      if (at.why) throw new Error(`${name}: ${at.why}`);
      return at;
    },
    // Panels slide in and out (the result's waits for the last catch's flight first), and
    // one sliding out still covers what is under it: a finger goes where a player would,
    // at a button that is shown and has come to rest ...
    async settled(name, timeout = 5000) {
      const until = Date.now() + timeout;
      while ((await game.where(name)).why && Date.now() < until) await page.waitForTimeout(50);
      let last = await game.locate(name);
      for (;;) {
        await page.waitForTimeout(100);
        const now = await game.locate(name);
        if (now.x === last.x && now.y === last.y) return now;
        if (Date.now() > until) throw new Error(`${name} still moves after ${timeout} ms`);
        last = now;
      }
    },
    // ... and on the board once the panel above it has gone.
    async gone(name, timeout = 5000) {
      const until = Date.now() + timeout;
      while (!(await game.where(name)).why) {
        if (Date.now() > until) throw new Error(`${name} is still shown after ${timeout} ms`);
        await page.waitForTimeout(50);
      }
    },
    // Polls the game's store until `key` reads `value` (play begins a frame or more
    // after the state machine's line, when the screens' bindings have followed) ...
    waitForData(key, value, timeout) {
      return pollData(key, (now) => now === value, JSON.stringify(value), timeout);
    },
    // ... or reads anything but `from`; resolves with what it reads then.
    waitForChange(key, from, timeout) {
      return pollData(key, (now) => now !== from, `anything but ${JSON.stringify(from)}`, timeout);
    },
    // A finger taps PLAY once the lobby has settled; resolves once play has begun.
    async startPlay() {
      const from = lines.length;
      const play = await game.settled("PlayButton");
      await page.touchscreen.tap(play.x, play.y);
      await game.waitForLine("FSM.Go States.SPlay", { from });
      await game.waitForData("is_playing", "True");
      await game.gone("PlayButton");
    },
    // One swipe on the joystick's area, [dx, dy] a unit step (up is [0, -1]); resolves
    // once the game has counted it as a move, however slowly its frames come.
    // The board has settled: the bots' next slides are shown.
    waitForPlan(timeout) {
      return pollData("bot_plans", (v) => Boolean(v), "a plan", timeout);
    },
    // The first level's lesson from its swipe `first` on, each once the board has settled:
    // down, left along the bottom, then up into the bot, which cannot slide into the runner.
    async playFirstLevel(first = 0) {
      for (const dir of [[0, 1], [-1, 0], [0, -1]].slice(first)) {
        await game.waitForPlan();
        await game.swipeOnStick(dir);
      }
    },
    async swipeOnStick([dx, dy]) {
      const swipes = await dump(page, "session_swipes");
      const centre = await game.locate("Joystick");
      await swipe(page, centre, { x: centre.x + dx * 120, y: centre.y + dy * 120 });
      await game.waitForChange("session_swipes", swipes).catch((e) => {
        throw new Error(`the swipe made no move: ${e.message}; the page said:\n${lines.join("\n")}`);
      });
    },
  };
  async function pollData(key, done, wanted, timeout = 10000) {
    const until = Date.now() + timeout;
    let now;
    while (!done(now = await dump(page, key))) {
      if (Date.now() > until) throw new Error(`${key} is ${JSON.stringify(now)}, not ${wanted}, after ${timeout} ms`);
      await page.waitForTimeout(50);
    }
    return now;
  }
  return game;
}

// Resolves once the page's service worker has its build's files and is in charge.
export function offlineCopyMade(page) {
  return page.evaluate(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    if (worker.state !== "activated")
      await new Promise((ok) => worker.addEventListener("statechange", () => worker.state === "activated" && ok()));
  });
}

// Where the canvas sits on the page, in CSS pixels, and its size in its own pixels.
export function canvasLayout(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
}

export function errorsIn(lines) {
  return lines.filter((l) => l.startsWith("error: ") || l.startsWith("pageerror: "));
}

// Screenshots are decoded in the page, which has an image decoder; the helper is put on
// the page again after every load.
async function installDecoder(page) {
  await page.evaluate(() => {
    window.tagalongPixelsOf ??= async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
  });
}

// How much of a screenshot is not its most common colour, and how many colours it has.
export async function screenshotContent(page, png) {
  await installDecoder(page);
  return page.evaluate(async (b64) => {
    const data = await window.tagalongPixelsOf(b64);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4 * 7) {
      const key = ((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let total = 0, most = 0;
    for (const n of counts.values()) {
      total += n;
      most = Math.max(most, n);
    }
    return { colours: counts.size, other: 1 - most / total };
  }, png.toString("base64"));
}

// The share of a screenshot's sampled pixels within `tolerance` (per channel) of the colour `rgb`.
export async function screenshotShare(page, png, rgb, tolerance = 24) {
  await installDecoder(page);
  return page.evaluate(async ([b64, [r, g, b], tol]) => {
    const data = await window.tagalongPixelsOf(b64);
    let near = 0, total = 0;
    for (let i = 0; i < data.length; i += 4 * 7, ++total)
      if (Math.abs(data[i] - r) <= tol && Math.abs(data[i + 1] - g) <= tol && Math.abs(data[i + 2] - b) <= tol) ++near;
    return near / total;
  }, [png.toString("base64"), rgb, tolerance]);
}

// A swipe with one finger through the browser's own touch events, in CSS pixels.
export async function swipe(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const at = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(16);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i / steps) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// The game's store, read through the inspector's "dump" verb: the value's text, or null for none.
export async function dump(page, key) {
  const printed = await page.evaluate((k) => window.Module.tagalongCommand("dump " + k), key);
  const m = /^data: \S+ = (.*)$/m.exec(printed);
  if (!m) throw new Error(`dump ${key} printed ${JSON.stringify(printed)}`);
  return m[1] === "(none)" ? null : m[1];
}

// The share of sampled pixels that differ clearly between two screenshots of the same size.
export async function screenshotDifference(page, a, b) {
  await installDecoder(page);
  return page.evaluate(async ([x, y]) => {
    const [p, q] = [await window.tagalongPixelsOf(x), await window.tagalongPixelsOf(y)];
    let differ = 0, total = 0;
    for (let i = 0; i < p.length; i += 4 * 5, ++total)
      if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 48) ++differ;
    return differ / total;
  }, [a.toString("base64"), b.toString("base64")]);
}
