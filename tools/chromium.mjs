// The browser the web tests and the page's audit drive: TAGALONG_CHROMIUM, or the first
// chromium on PATH.
import { execFileSync } from "node:child_process";

export function chromiumPath() {
  if (process.env.TAGALONG_CHROMIUM) return process.env.TAGALONG_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (Debian: apt-get install -y chromium), or set TAGALONG_CHROMIUM");
}
