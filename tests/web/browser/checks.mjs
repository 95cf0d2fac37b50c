// What the page tests share: their pass and fail lines, the page's idle state, a letter's key, and
// the end of a run.
let failures = 0;

export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// Prints how the checks went and ends the process, with status 1 where any failed.
export function finish() {
  console.log(failures ? `${failures} checks failed` : "all checks passed");
  process.exit(failures ? 1 : 0);
}

// The page has started, holds no input back, and no waited cue holds the game.
export const idle = "vellumioPage.started && vellumioPage.held.length === 0 && " +
  "performance.now() >= vellumioPage.holdUntil";

// A letter key's keyCode, code, key and text, for the DevTools key events.
export const letterKey = (c) => [c.charCodeAt(0), `Key${c}`, c.toLowerCase(), c.toLowerCase()];
