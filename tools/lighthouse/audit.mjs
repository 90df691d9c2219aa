// Lighthouse's audit of the web build as a phone sees it (its default: a mid-range phone on
// a slow network), served from this machine as a real host would serve it, in Debian's
// Chromium. Keeps the report as build/lighthouse/report.json and .html, prints each
// category's score and the audits that cost points, and exits with 1 when accessibility
// is under 95 or best practices under 100.
//   node tools/lighthouse/audit.mjs [BUILD_FOLDER]     (build/web when not given)
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import { chromiumPath } from "../chromium.mjs";
import { startServer } from "../web-server.mjs";

const repo = fileURLToPath(new URL("../..", import.meta.url));
const root = process.argv[2] || join(repo, "build", "web");
const out = join(repo, "build", "lighthouse");
const floors = { accessibility: 95, "best-practices": 100 };

const { server, url } = await startServer({ root });
const chrome = await chromeLauncher.launch({
  chromePath: chromiumPath(),
  chromeFlags: [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // a root user's Chromium starts only without its sandbox
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  ],
});
let failed = false;
try {
  const result = await lighthouse(url, {
    port: chrome.port,
    output: ["json", "html"],
    onlyCategories: ["performance", "accessibility", "best-practices", "seo"],
    logLevel: "error",
  });
  mkdirSync(out, { recursive: true });
  writeFileSync(join(out, "report.json"), result.report[0]);
  writeFileSync(join(out, "report.html"), result.report[1]);
  const { categories, audits } = result.lhr;
  for (const [id, category] of Object.entries(categories)) {
    // a category Lighthouse could not score has a null score: said as such, never as 0, and
    // a held category that has none fails
    const score = category.score === null ? null : Math.round(category.score * 100);
    const floor = floors[id];
    const low = floor !== undefined && (score === null || score < floor);
    failed ||= low;
    const shown = score === null ? "not scored" : score;
    console.log(`${category.title}: ${shown}${floor === undefined ? "" : ` (at least ${floor})`}${low ? "  FAILED" : ""}`);
    for (const ref of category.auditRefs) {
      const audit = audits[ref.id];
      if (ref.weight > 0 && audit.score === null && audit.errorMessage)
        console.log(`  ${audit.id}: ${audit.title} (not measured: ${audit.errorMessage})`);
      else if (ref.weight > 0 && audit.score !== null && audit.score < 1)
        console.log(`  ${audit.id}: ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ""}`);
    }
  }
  console.log(`the report: ${join(out, "report.html")} and report.json`);
} finally {
  await chrome.kill();
  await new Promise((ok) => server.close(ok));
}
process.exit(failed ? 1 : 0);
