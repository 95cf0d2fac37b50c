// The roster kept in the browser, in headless Chromium: off by default, a round trip across a
// reload, stored data it cannot trust refused, and two tabs of one origin.
//   node roster_test.mjs SITE_DIR SERVER_SCRIPT NATIVE_SCRIPT_PROGRAM ATLAS
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { check, finish, idle, letterKey } from "./checks.mjs";
import { launch, serve } from "./chromium.mjs";
import { readPng } from "./png.mjs";

const [siteDir, serverScript, nativeScript, atlas] = process.argv.slice(2).map((p) => resolve(p));
const work = mkdtempSync(join(tmpdir(), "vellumio-roster-"));

const kSeed = 5;
const kSize = "1024x740";
const stored = "localStorage.getItem('vellumio.roster')";
const messages = "vellumioPage.messages.slice()";
const Enter = [13, "Enter", "Enter", "\r"];

// The native program's first frame with this roster file (none: an empty roster), and where its
// clocks are, which show the time that passed and differ between runs.
function nativeFirstFrame(rosterText) {
  const args = ["--seed", String(kSeed), "--size", kSize];
  if (rosterText !== null) {
    writeFileSync(join(work, "roster.json"), rosterText);
    args.push("--roster", join(work, "roster.json"));
  }
  const env = { ...process.env, QT_QPA_PLATFORM: "offscreen", VELLUMIO_TEXT_ATLAS: atlas };
  const r = spawnSync(nativeScript, args, {
    input: "paint\nscreenshot first.png\nlayout\n", cwd: work, env, encoding: "utf8",
  });
  if (r.status !== 0) throw new Error(`native script program failed: ${r.stderr}`);
  const layout = r.stdout.trim().split("\n").map((l) => JSON.parse(l)).find((o) => o.layout).layout;
  return { png: readPng(readFileSync(join(work, "first.png"))), clocks: layout.clockRects };
}

// How many pixels of the canvas differ from the native frame outside its clocks.
async function differingPixels(page, native) {
  const b64 = await page.evaluate(`(() => {
    const [l, t, r, b] = vellumioPage.shown;
    const d = document.getElementById("game").getContext("2d").getImageData(l, t, r - l, b - t).data;
    let s = "";
    for (let at = 0; at < d.length; at += 32768) s += String.fromCharCode(...d.subarray(at, at + 32768));
    return btoa(s);
  })()`);
  const web = Buffer.from(b64, "base64");
  if (web.length !== native.png.rgba.length) return -1;
  let differing = 0;
  const { width, height, rgba } = native.png;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (native.clocks.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b)) continue;
      const at = (y * width + x) * 4;
      if (web[at] !== rgba[at] || web[at + 1] !== rgba[at + 1] || web[at + 2] !== rgba[at + 2]) differing++;
    }
  }
  return differing;
}

async function openGame(browser, address) {
  const page = await browser.open(1024, 740 + 24);
  await page.navigate(`${address}?seed=${kSeed}&size=${kSize}`);
  await page.waitFor("vellumioPage.firstFrameAt !== null");
  await page.waitFor(idle);
  return page;
}

async function signIn(page, name) {
  for (const c of name) await page.key(...letterKey(c));
  await page.key(...Enter);
  await page.waitFor(idle);
}

const toggleKeep = "document.getElementById('menu-keep').click()";
const keepChecked = "document.getElementById('menu-keep').getAttribute('aria-checked') === 'true'";
const closeMessages = "(() => { while (vellumioPage.messages.length) document.getElementById('message-ok').click(); })()";

const server = await serve(serverScript, siteDir);
const browser = await launch();
try {
  const empty = nativeFirstFrame(null);
  let kept = null;

  // Off by default: nothing is read or written, the menu item unchecked.
  {
    const page = await openGame(browser, server.address);
    await signIn(page, "ADA");
    check(!(await page.evaluate(keepChecked)), "off by default: the menu item is unchecked");
    check((await page.evaluate(stored)) === null, "off by default: a new player is not stored");
    check((await page.evaluate(messages)).length === 0, "off by default: no message");

    // Turned on with a player: written at once, then at every change; remembered.
    await page.evaluate(toggleKeep);
    await page.waitFor(`${stored} !== null`);
    const first = await page.evaluate(stored);
    check(first.startsWith('{\n  "format": "vellumio-roster",\n  "version": 1,') && first.includes('"name": "ADA"'),
      "turned on: the roster is stored at once in its versioned format");
    check((await page.evaluate("localStorage.getItem('vellumio.keepRosterBetweenRuns')")) === "1",
      "turned on: the choice is remembered");
    // Back to Registration, and the typed name cleared.
    await page.key(...[35, "End", "End"]);
    await page.key(...[46, "Delete", "Delete"]);
    await page.waitFor(idle);
    await signIn(page, "BOB");
    kept = await page.evaluate(stored);
    check(kept.includes('"name": "ADA"') && kept.includes('"name": "BOB"'), `a later player is stored too: ${kept}`);
    await page.close();
  }

  // Across a reload: the Registration Screen shows the stored players, pixel for pixel as the
  // native program paints it from a file of the same bytes.
  {
    const page = await openGame(browser, server.address);
    check(await page.evaluate(keepChecked), "after a reload the menu item is checked");
    const d = await differingPixels(page, nativeFirstFrame(kept));
    check(d === 0, `after a reload the stored roster shows as the native program shows its file (${d} pixels differ)`);
    check((await page.evaluate(messages)).length === 0, "after a reload: no message");
    check((await page.evaluate(stored)) === kept, "reading the roster leaves it as it was");
    await page.close();
  }

  // Stored data it cannot trust: the message names what is wrong, the roster starts empty, and
  // neither the first paint nor a new player touches the stored text.
  const player = (name, games = 0) =>
    `{"name": "${name}", "cumulativeScore": 0, "cumulativeMax": 0, "gameCount": ${games}, ` +
    `"bestGame": 0, "averageScore": 0, "clockOff": false}`;
  const roster = (players, version = 1) =>
    `{"format": "vellumio-roster", "version": ${version}, "players": [${players.join(", ")}]}`;
  const hundredAndOne = Array.from({ length: 101 }, (_, i) => player(`P${i + 1}`));
  const bad = [
    ["truncated", kept.slice(0, Math.floor(kept.length / 2)), "it is not JSON (unexpected end of text at byte "],
    ["garbage", "\u0001\u00ff not a roster at all", "it is not JSON (unexpected 0x01 at byte 0)."],
    ["a newer version", roster([player("ADA")], 2),
      "it is of version 2, newer than this game's 1; a newer Vellumio wrote it."],
    ["101 players", roster(hundredAndOne), "it holds 101 players, more than 100"],
    ["a bad name", roster([player("ADA"), player("bob")]),
      'player 2 (bob): "name" holds a character other than capital letters, digits and spaces'],
    ["a figure out of range", roster([player("ADA", -1)]), 'player 1 (ADA): "gameCount" is negative'],
  ];
  for (const [what, text, problem] of bad) {
    const page = await openGame(browser, server.address);
    await page.evaluate(`localStorage.setItem('vellumio.roster', ${JSON.stringify(text)})`);
    await page.navigate(`${server.address}?seed=${kSeed}&size=${kSize}`);
    await page.waitFor("vellumioPage.firstFrameAt !== null");
    await page.waitFor(idle);
    const told = await page.evaluate(messages);
    check(told.length === 1 && told[0].startsWith(`The roster kept in this browser cannot be used: ${problem}`) &&
      told[0].endsWith(". This run starts with an empty roster and does not keep it; the stored roster is left as it is."),
      `${what}: the message names the problem: ${JSON.stringify(told)}`);
    check(await page.evaluate("document.getElementById('message').open"), `${what}: shown in the message dialog`);
    const d = await differingPixels(page, empty);
    check(d === 0, `${what}: the roster is empty (${d} pixels differ from the empty Registration Screen)`);
    await page.evaluate(closeMessages);
    await signIn(page, "CY");
    check((await page.evaluate(stored)) === text, `${what}: the stored value is unchanged after a new player`);
    await page.close();
  }

  // Two tabs: the first keeps the roster; the second plays without keeping and says so once,
  // and keeps it once the first has gone.
  {
    const setUp = await openGame(browser, server.address);
    await setUp.evaluate(`localStorage.setItem('vellumio.roster', ${JSON.stringify(kept)})`);
    await setUp.close();
    const first = await openGame(browser, server.address);
    check((await first.evaluate(messages)).length === 0, "two tabs: the first keeps the roster without a word");
    const second = await openGame(browser, server.address);
    const inUse = "The roster kept in this browser is in use by another Vellumio. This run does not keep its roster.";
    const told = await second.evaluate(messages);
    check(told.length === 1 && told[0] === inUse, `two tabs: the second says it does not keep the roster: ${JSON.stringify(told)}`);
    check((await differingPixels(second, empty)) === 0, "two tabs: the second starts with an empty roster");
    await second.evaluate(closeMessages);
    await signIn(second, "DOT");
    check((await second.evaluate(stored)) === kept, "two tabs: the second's new player is not stored");
    // Asked again while the first still keeps it: nothing more is said.
    await second.evaluate(toggleKeep);
    await second.evaluate(toggleKeep);
    await new Promise((r) => setTimeout(r, 200));
    check((await second.evaluate(messages)).length === 0, "two tabs: the second says so once");
    await signIn(first, "EVE");
    check((await first.evaluate(stored)).includes('"name": "EVE"'), "two tabs: the first's new player is stored");
    await first.close();
    // The browser lets go of a closed tab's lock a moment after the tab has gone.
    for (let i = 0; i < 50 && !(await second.evaluate("vellumioPage.roster.held")); i++) {
      await second.evaluate(toggleKeep);
      await second.evaluate(toggleKeep);
      await new Promise((r) => setTimeout(r, 100));
    }
    await second.waitFor(`${stored}.includes('"name": "DOT"')`, 5000);
    const now = await second.evaluate(stored);
    check(!now.includes('"name": "EVE"') && (await second.evaluate("vellumioPage.roster.held")),
      "two tabs: once the first has gone, the second takes the lock and keeps its own roster");
    await second.close();
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
finish();
