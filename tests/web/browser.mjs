// The browser tests' harness: the web build served on 127.0.0.1, Debian's
// Chromium driven headless through playwright-core, a phone-sized page, and the
// engine's console lines gathered as they come.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "../../tools/web-server.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const buildDir = process.env.TAGALONG_WEB_BUILD || join(repo, "build", "web");

// TAGALONG_CHROMIUM names the browser; otherwise the first chromium on PATH.
function chromiumPath() {
  if (process.env.TAGALONG_CHROMIUM) return process.env.TAGALONG_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (Debian: apt-get install -y chromium), or set TAGALONG_CHROMIUM");
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function startBrowser() {
  if (!existsSync(join(buildDir, "tagalong.wasm"))) throw new Error(`no web build in ${buildDir}: run tools/web-build.sh`);
  const { server, url } = await startServer({ root: buildDir });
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
    // Resolves with the first line (from now on, or already seen when `seen`) matching `pattern`.
    waitForLine(pattern, { timeout = 20000, seen = true } = {}) {
      const test = (t) => (typeof pattern === "string" ? t.includes(pattern) : pattern.test(t));
      if (seen) {
        const hit = lines.find(test);
        if (hit) return Promise.resolve(hit);
      }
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
  };
  return game;
}

export function errorsIn(lines) {
  return lines.filter((l) => l.startsWith("error: ") || l.startsWith("pageerror: "));
}
