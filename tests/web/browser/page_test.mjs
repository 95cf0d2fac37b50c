// The page in headless Chromium, served from 127.0.0.1: its canvas against the native script
// program's screenshots step by step, its dialogs, its keys, its sound and its sizes.
//   node page_test.mjs SITE_DIR SERVER_SCRIPT NATIVE_SCRIPT_PROGRAM ATLAS
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { check, finish, idle, letterKey } from "./checks.mjs";
import { launch, serve } from "./chromium.mjs";
import { readPng } from "./png.mjs";

const [siteDir, serverScript, nativeScript, atlas] = process.argv.slice(2).map((p) => resolve(p));
const work = mkdtempSync(join(tmpdir(), "vellumio-page-"));

const kKeys = {
  Enter: [13, "Enter", "Enter", "\r"],
  Space: [32, "Space", " ", " "],
  Backspace: [8, "Backspace", "Backspace"],
  End: [35, "End", "End"],
  F1: [112, "F1", "F1"],
  PageDown: [34, "PageDown", "PageDown"],
};
const kClockTimer = 2;
const kClockPeriodMs = 980;

// The native program's output lines and screenshots for the same script.
function runNative(lines, seed, size) {
  const env = { ...process.env, QT_QPA_PLATFORM: "offscreen", VELLUMIO_TEXT_ATLAS: atlas };
  const r = spawnSync(nativeScript, ["--seed", String(seed), "--size", size], {
    input: lines.join("\n") + "\n", cwd: work, env, encoding: "utf8",
  });
  if (r.status !== 0) throw new Error(`native script program failed: ${r.stderr}`);
  return r.stdout.trim().split("\n").map((l) => JSON.parse(l));
}

const snap = `(() => {
  const [l, t, r, b] = vellumioPage.shown;
  const d = document.getElementById("game").getContext("2d").getImageData(l, t, r - l, b - t).data;
  (window.snaps = window.snaps || []).push(d);
  return d.length;
})()`;
const fetchSnap = (i) => `(() => {
  const d = window.snaps[${i}];
  let s = "";
  for (let at = 0; at < d.length; at += 32768) s += String.fromCharCode(...d.subarray(at, at + 32768));
  return btoa(s);
})()`;

// Plays steps on the page and the same steps through the native program, then compares each
// frame outside the masked rectangles.
async function compareSteps(browser, address, name, seed, steps) {
  const page = await browser.open(1024, 740 + 24);
  await page.navigate(`${address}?seed=${seed}&size=1024x740`);
  await page.waitFor("vellumioPage.firstFrameAt !== null");
  await page.waitFor(idle);
  const script = ["paint", "screenshot 0.png"];
  await page.evaluate(snap);
  let n = 1;
  for (const step of steps) {
    if (step.type) {
      for (const c of step.type) await page.key(...letterKey(c));
      script.push(`type ${step.type}`);
    } else if (step.key) {
      await page.key(...kKeys[step.key]);
      script.push(`key ${kKeys[step.key][0]}`);
    } else if (step.icon) {
      // The green half's pixel nearest the Icon's centre, read from the canvas itself.
      const [x, y] = await page.evaluate(`(() => {
        const [l, t, r, b] = ${JSON.stringify(step.icon)};
        const d = document.getElementById("game").getContext("2d").getImageData(l, t, r - l, b - t).data;
        let best = null;
        for (let y = 0; y < b - t; y++) for (let x = 0; x < r - l; x++) {
          const i = (y * (r - l) + x) * 4;
          if (d[i] !== 180 || d[i + 1] !== 255 || d[i + 2] !== 180) continue;
          const dist = (x - (r - l) / 2) ** 2 + (y - (b - t) / 2) ** 2;
          if (!best || dist < best[2]) best = [l + x, t + y, dist];
        }
        return best;
      })()`);
      if (process.env.VELLUMIO_KEEP_FRAMES) console.log(`icon press at ${x},${y}`);
      // The canvas sits under the menu bar: the press is at its place in the window.
      const [left, top] = await page.evaluate("(() => { const r = document.getElementById(\"game\").getBoundingClientRect(); return [r.left, r.top]; })()");
      // A double click is the browser's two presses, the second with a click count of 2: the
      // game takes one.
      for (let count = 1; count <= (step.double ? 2 : 1); count++) {
        await page.click(left + x + 0.5, top + y + 0.5, count);
      }
      script.push(`click ${x} ${y}`);
    }
    await page.waitFor(idle);
    await page.evaluate(snap);
    script.push(`screenshot ${n++}.png`);
  }
  script.push("layout");
  const out = runNative(script, seed, "1024x740");
  const layout = out.find((o) => o.layout).layout;
  // The clocks show the time that passed, which differs between the two runs.
  const masks = layout.clockRects;
  const masked = (x, y) => masks.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b);
  let previous = null;
  for (let i = 0; i < n; i++) {
    const web = Buffer.from(await page.evaluate(fetchSnap(i)), "base64");
    const native = readPng(readFileSync(join(work, `${i}.png`)));
    if (process.env.VELLUMIO_KEEP_FRAMES) {
      // VELLUMIO_KEEP_FRAMES=DIR keeps both frames of each step, to look at a difference.
      writeFileSync(join(process.env.VELLUMIO_KEEP_FRAMES, `${name}-${i}.web.rgba`), web);
      copyFileSync(join(work, `${i}.png`), join(process.env.VELLUMIO_KEEP_FRAMES, `${name}-${i}.native.png`));
    }
    let differing = 0;
    let first = null;
    for (let y = 0; y < native.height; y++) {
      for (let x = 0; x < native.width; x++) {
        const at = (y * native.width + x) * 4;
        if (masked(x, y)) continue;
        if (web[at] !== native.rgba[at] || web[at + 1] !== native.rgba[at + 1] || web[at + 2] !== native.rgba[at + 2]) {
          differing++;
          first = first || [x, y];
        }
      }
    }
    const label = i === 0 ? "first frame" : JSON.stringify(steps[i - 1]).replace(/"/g, "");
    check(web.length === native.rgba.length && differing === 0,
      `${name}: ${label}: canvas as the native program paints it` +
        (differing ? ` (${differing} pixels differ, first at ${first})` : ""));
    if (previous) check(!web.equals(previous), `${name}: ${label}: the frame changed`);
    previous = web;
  }
  await page.close();
  return { out, layout };
}

const server = await serve(serverScript, siteDir);
const browser = await launch();
try {
  // The steps of a game, and the guide's pages.
  const icons = runNative(["paint", "layout"], 7, "1024x740").find((o) => o.layout).layout.iconRects;
  await compareSteps(browser, server.address, "game", 7, [
    { type: "ADA" }, { key: "Enter" }, { key: "Space" }, { icon: icons[0][0] }, { icon: icons[0][1] },
    { icon: icons[1][0], double: true }, { key: "Backspace" }, { key: "End" },
  ]);
  await compareSteps(browser, server.address, "guide", 3, [{ key: "F1" }, { key: "PageDown" }, { key: "PageDown" }]);

  // The first frame, its time, and the greeting, which waits for the first key.
  {
    const page = await browser.open(1024, 764);
    await page.navigate(`${server.address}?seed=1&size=1024x740`);
    const at = await page.waitFor("vellumioPage.firstFrameAt");
    // Reported, not checked: a timing depends on the machine's load (docs/PERFORMANCE.md).
    console.log(`measure: first frame ${at.toFixed(0)} ms after the navigation started`);
    check((await page.evaluate("vellumioPage.soundLog.length")) === 0, "no sound before the first gesture");
    check(await page.evaluate("vellumioPage.pendingCues.length === 1 && vellumioPage.pendingCues[0].cue === 101"),
      "the greeting waits for the first gesture");
    await page.key(...letterKey("B"));
    const log = await page.waitFor("vellumioPage.soundLog.length && vellumioPage.soundLog", 5000);
    check(log[0].cue === 101, "the greeting starts at the first key");
    check(await page.evaluate("vellumioPage.audio.state === 'running'"), "the audio context runs after the gesture");

    // The keys the game takes are kept from the browser; the page does not scroll.
    await page.evaluate(`document.documentElement.style.overflow = "auto";
      document.body.style.overflow = "auto"; document.body.style.height = "5000px";
      window.scrollTo(0, 0); window.kept = [];
      window.addEventListener("keydown", (e) => kept.push([e.code, e.defaultPrevented]));`);
    for (const k of ["Space", "PageDown", "F1", "Backspace"]) {
      await page.key(...kKeys[k]);
      await page.waitFor(idle);
    }
    const kept = await page.evaluate("kept");
    check(kept.length === 4 && kept.every(([, prevented]) => prevented),
      `Space, Page Down, F1 and Backspace are kept from the browser: ${JSON.stringify(kept)}`);
    check((await page.evaluate("window.scrollY")) === 0, "Space and Page Down do not scroll the page");
    await page.close();
  }

  // A message box is a modal dialog; OK, or Enter, closes it.
  for (const how of ["OK", "Enter"]) {
    const page = await browser.open(1024, 764);
    await page.navigate(`${server.address}?seed=1&size=1024x740`);
    await page.waitFor(idle);
    await page.key(...kKeys.Enter);
    await page.waitFor("document.getElementById('message').open");
    const text = await page.evaluate("document.getElementById('message-text').textContent");
    check(text === "Please select a name from the list or type one in and then press Enter.",
      `a message box shows the game's text: ${text}`);
    if (how === "OK") {
      const [x, y] = await page.evaluate(`(() => { const r = document.getElementById("message-ok")
        .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
      await page.click(x, y);
    } else {
      await page.key(...kKeys.Enter);
    }
    await new Promise((r) => setTimeout(r, 100));
    check(!(await page.evaluate("document.getElementById('message').open")), `${how} closes the message box`);
    check((await page.evaluate("vellumioPage.messages.length")) === 0, `${how}: no box left waiting`);
    await page.close();
  }

  // The clocks keep true time while the page's timers are held back, as a background tab's are
  // (headless Chromium's tabs never go to the background, nor freeze: the page is paused in its
  // debugger instead, which runs no timer at all): on return the ticks that fell due are
  // delivered, and the count follows the real clock.
  {
    const page = await browser.open(1024, 764);
    await page.navigate(`${server.address}?seed=1&size=1024x740`);
    await page.waitFor(idle);
    for (const c of "ADA") await page.key(...letterKey(c));
    await page.key(...kKeys.Enter);
    await page.waitFor(idle);
    await page.key(...kKeys.Space);
    await page.waitFor(`${idle} && vellumioPage.timers.has(${kClockTimer})`);
    // The ticks the module takes, counted as they reach it (the loader's first call replaces the
    // export it made lazily: the count stays in front of whatever it puts there); a beat every
    // 50 ms of the page's own.
    await page.evaluate(`window.ticks = 0; window.beats = 0;
      let timer = vellumioPage.module._vl_timer;
      const counted = (id) => { if (id === ${kClockTimer}) ticks++; return timer(id); };
      Object.defineProperty(vellumioPage.module, "_vl_timer",
        { configurable: true, get: () => counted, set: (f) => { timer = f; } });
      setInterval(() => beats++, 50);`);
    await new Promise((r) => setTimeout(r, 300));
    const before = await page.evaluate(`[beats, ticks, performance.now(), vellumioPage.timers.get(${kClockTimer}).delivered]`);
    await page.call("Debugger.enable");
    await page.call("Debugger.pause");
    const heldMs = 3000;
    await new Promise((r) => setTimeout(r, heldMs));
    await page.call("Debugger.resume");
    await new Promise((r) => setTimeout(r, 100));
    const [beats, ticks, due, at] = await page.evaluate(`(() => {
      const t = vellumioPage.timers.get(${kClockTimer});
      return [beats, ticks, Math.floor((performance.now() - t.start) / t.period), performance.now()];
    })()`);
    await page.call("Debugger.disable");
    // The page's own 50 ms timer fell behind by the pause: its timers really were held back.
    const beatsWhileHeld = beats - before[0];
    const beatsDue = Math.round((at - before[2]) / 50);
    check(beatsWhileHeld < beatsDue / 2, `the paused page's timers are held back (${beatsWhileHeld} of ${beatsDue} beats)`);
    // The module's count: the ticks before the counting began, and those counted since.
    const count = before[3] - before[1] + ticks;
    check(ticks - before[1] >= Math.floor(heldMs / kClockPeriodMs) && Math.abs(count - due) <= 1,
      `held back ${heldMs} ms, the clock took ${count} ticks of ${kClockPeriodMs} ms; ${due} fell due by the real clock`);
    await page.close();
  }

  // The menu: File > Exit ends the game and offers to play again; Help > About opens the About
  // box as a modal dialog, which OK closes.
  {
    const page = await browser.open(1024, 764);
    await page.navigate(`${server.address}?seed=1&size=1024x740`);
    await page.waitFor(idle);
    await page.clickElement("#menubar .menu:nth-child(2) > button");
    await page.clickElement("#menu-about");
    check(await page.evaluate("document.getElementById('about').matches('dialog:modal')"),
      "Help > About opens the About box as a modal dialog");
    // The About box names the game as the desktop's programs do: "... of Vellumio Version ...".
    const version = spawnSync(nativeScript, ["--version"], { encoding: "utf8" }).stdout.trim();
    const versionLine = version.slice(version.indexOf("Vellumio Version"));
    check(versionLine.startsWith("Vellumio Version") &&
      (await page.evaluate("document.getElementById('about').textContent")).includes(versionLine),
      `the About box names the version as the desktop does (${versionLine})`);
    await page.clickElement("#about-ok");
    check(!(await page.evaluate("document.getElementById('about').open")), "OK closes the About box");
    await page.clickElement("#menubar .menu:nth-child(1) > button");
    await page.clickElement("#menu-exit");
    // The offer in view: the element at the centre of its button is the button.
    const ended = await page.evaluate(`(() => {
      const r = document.getElementById("play-again").getBoundingClientRect();
      const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return [vellumioPage.ended, vellumioPage.timers.size, at && at.id];
    })()`);
    check(ended[0] && ended[1] === 0 && ended[2] === "play-again",
      `File > Exit ends the game and offers to play again: ${JSON.stringify(ended)}`);
    const origin = await page.evaluate("performance.timeOrigin");
    const reloaded = page.nextLoad();
    await page.clickElement("#play-again");
    await Promise.race([reloaded, new Promise((r) => setTimeout(r, 5000))]);
    const again = await page
      .waitFor(`performance.timeOrigin !== ${origin} && window.vellumioPage && vellumioPage.firstFrameAt !== null &&
        !vellumioPage.ended && document.getElementById("ended").hidden`)
      .catch(() => false);
    check(again, "Play again starts the game afresh");
    await page.close();
  }

  // Sizes: one of the list is taken, any other refused on the page; without one, the largest
  // layout that fits, in whole device pixels where one fits, scaled down where none does.
  for (const [size, taken] of [["1200x720", true], ["1024x741", false], ["800x600", false], ["abc", false]]) {
    const page = await browser.open(1280, 800);
    await page.navigate(`${server.address}?size=${size}`);
    await page.waitFor("vellumioPage.started || !document.getElementById('notice').hidden");
    const notice = await page.evaluate("document.getElementById('notice').hidden ? '' : " +
      "document.getElementById('notice').textContent");
    const area = await page.evaluate("vellumioPage.area && vellumioPage.area.join('x')");
    check(taken ? area === size && notice === "" : !area && notice.includes(size),
      `?size=${size} is ${taken ? "taken" : "refused on the page"}${notice ? `: ${notice.slice(0, 60)}...` : ""}`);
    await page.close();
  }
  for (const [w, h, scale, side] of [[1100, 810 + 24, 2, 2], [1300, 744, 1, 1], [800, 600, 1, 0]]) {
    const page = await browser.open(w, h, scale);
    await page.navigate(server.address);
    await page.waitFor("vellumioPage.firstFrameAt !== null");
    const [area, pixelSide, shown] = await page.evaluate("[vellumioPage.area, vellumioPage.pixelSide, vellumioPage.shown]");
    const fits = area[0] * Math.max(side, 1) <= w * scale && area[1] * Math.max(side, 1) <= (h - 24) * scale;
    check(pixelSide === side && (side === 0 || (fits && shown[2] - shown[0] === area[0] * side)),
      `a ${w}x${h} window at ${scale}x shows ${area.join("x")} at ${pixelSide} device pixels a game pixel`);
    await page.close();
  }

  // A browser window of 1366x768, its own bars taking rows of it: no listed layout fits the rest,
  // and the one whose Icons show largest is scaled down to the window's height.
  {
    const small = await launch(["--window-size=1366,768"]);
    try {
      const page = await small.open();
      await page.navigate(server.address);
      await page.waitFor("vellumioPage.firstFrameAt !== null");
      const [area, pixelSide, shown, inner] = await page.evaluate(
        "[vellumioPage.area, vellumioPage.pixelSide, vellumioPage.shown, [innerWidth, innerHeight]]");
      check(area.join("x") === "1300x720" && pixelSide === 0 && shown[3] - shown[1] === inner[1] - 24,
        `a 1366x768 window (${inner.join("x")} inside) shows ${area.join("x")} scaled to ` +
          `${shown[2] - shown[0]}x${shown[3] - shown[1]}`);
      if (process.env.VELLUMIO_KEEP_FRAMES) {
        const { data } = await page.call("Page.captureScreenshot", { format: "png" });
        writeFileSync(join(process.env.VELLUMIO_KEEP_FRAMES, "window-1366x768.png"), Buffer.from(data, "base64"));
      }
      await page.close();
    } finally {
      await small.close();
    }
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
finish();
