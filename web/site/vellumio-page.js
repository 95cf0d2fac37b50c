// The page's side of the game: it loads the module and the glyph atlas, sizes the one canvas,
// turns the browser's keys and presses into the game's, and serves the host's calls (clocks,
// sound cues, message boxes, the title, the end of the game).
"use strict";

(() => {
  const kBand = "rgb(64, 64, 64)";
  const kMenuHeight = 24; // the menu bar above the canvas, in CSS pixels

  const page = {
    module: null,
    area: null, // [width, height] in game pixels
    side: 1,
    ended: false,
    started: false,
    gestured: false,
    firstFrameAt: null,
    soundLog: [], // {cue, wait, at}: each cue when it started playing
    timers: new Map(),
    holdUntil: 0, // input waits until then: a waited cue is playing
    held: [], // input that arrived while held
    messages: [],
    audio: null,
    buffers: new Map(),
    pendingCues: [], // cues asked for before the browser allowed sound, or before decoding
  };
  window.vellumioPage = page;

  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const image = document.createElement("canvas");
  const imageCtx = image.getContext("2d", { alpha: false });
  const dialog = document.getElementById("message");
  const dialogText = document.getElementById("message-text");
  const about = document.getElementById("about");
  const notice = document.getElementById("notice");

  function refuse(text) {
    notice.textContent = text;
    notice.hidden = false;
    canvas.hidden = true;
    document.title = "Vellumio";
  }

  // ---- The canvas: the game area in whole device pixels, bands around it.

  function deviceSize() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(0, document.documentElement.clientWidth);
    const h = Math.max(0, window.innerHeight - kMenuHeight);
    return { dpr, w: Math.floor(w * dpr + 1e-6), h: Math.floor(h * dpr + 1e-6), cssW: w, cssH: h };
  }

  function largestSide(dpr) {
    return Math.max(1, Math.floor(dpr + 1e-6));
  }

  function layoutCanvas() {
    const m = page.module;
    const d = deviceSize();
    canvas.width = d.w;
    canvas.height = d.h;
    canvas.style.width = d.w / d.dpr + "px";
    canvas.style.height = d.h / d.dpr + "px";
    m._vl_set_window(d.w, d.h, largestSide(d.dpr));
    page.shown = [0, 1, 2, 3].map((i) => m._vl_shown(i));
    page.pixelSide = m._vl_shown(4);
    ctx.fillStyle = kBand;
    ctx.fillRect(0, 0, d.w, d.h);
    showRect(0, 0, page.area[0], page.area[1]);
  }

  // Shows the game rectangle [l, t, r, b) of the image on the canvas.
  function showRect(l, t, r, b) {
    const [sl, st, sr, sb] = page.shown;
    if (sr <= sl || sb <= st) return;
    const sx = (sr - sl) / page.area[0];
    const sy = (sb - st) / page.area[1];
    if (page.pixelSide > 0) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(image, l, t, r - l, b - t, sl + l * sx, st + t * sy, (r - l) * sx, (b - t) * sy);
    } else {
      // Scaled down: smoothly, the whole area, so that no seam shows at a changed rectangle.
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = "high";
      ctx.drawImage(image, sl, st, sr - sl, sb - st);
    }
  }

  function frame() {
    const m = page.module;
    if (!m || !m._vl_frame()) return;
    const [l, t, r, b] = [0, 1, 2, 3].map((i) => m._vl_changed(i));
    const w = page.area[0];
    const bytes = new Uint8ClampedArray(m.HEAPU8.buffer, m._vl_rgba(), w * page.area[1] * 4);
    imageCtx.putImageData(new ImageData(bytes, w, page.area[1]), 0, 0, l, t, r - l, b - t);
    showRect(l, t, r, b);
    if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
  }

  // ---- Input: held back while a waited cue plays, refused while a box is open.

  function boxOpen() {
    return dialog.open || about.open;
  }

  function deliver(fn) {
    if (page.ended || !page.started) return;
    if (performance.now() < page.holdUntil || page.held.length) {
      page.held.push(fn);
      scheduleRelease();
      return;
    }
    fn();
    frame();
  }

  function scheduleRelease() {
    if (page.releaseTimer) return;
    page.releaseTimer = setTimeout(() => {
      page.releaseTimer = 0;
      releaseHeld();
    }, Math.max(0, page.holdUntil - performance.now()));
  }

  function releaseHeld() {
    while (page.held.length && performance.now() >= page.holdUntil && !page.ended) {
      page.held.shift()();
      frame();
    }
    if (page.held.length && !page.ended) scheduleRelease();
  }

  // The game's virtual-key code for a keydown, or 0 for a key it never sees.
  function virtualKey(e) {
    if (e.altKey || e.metaKey) return 0;
    const code = e.keyCode;
    if (e.ctrlKey) return 0; // the browser's own shortcuts
    if (e.shiftKey && (code === 45 || code === 46)) return 0;
    const digit = /^Digit([0-9])$/.exec(e.code);
    if (digit) return 48 + Number(digit[1]); // the digit row whatever Shift or the layout types
    if (code >= 96 && code <= 105) return code; // the keypad's own codes
    if (code >= 65 && code <= 90) return code;
    if (code >= 112 && code <= 135) return code;
    if ([8, 9, 13, 16, 17, 19, 20, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46].includes(code)) {
      return code;
    }
    return 0;
  }

  function firstGesture() {
    if (page.gestured) return;
    page.gestured = true;
    startAudio();
  }

  window.addEventListener(
    "keydown",
    (e) => {
      if (about.open || notice.hidden === false) return;
      if (dialog.open) {
        if (e.key === "Enter") {
          e.preventDefault();
          closeMessage();
        }
        return;
      }
      if (!page.started || page.ended) return;
      const vk = virtualKey(e);
      if (vk === 0) return;
      if (vk < 113 || vk > 135) e.preventDefault(); // F2 and up keep the browser's meaning too
      firstGesture();
      deliver(() => page.module._vl_key(vk));
    },
    true,
  );

  canvas.addEventListener("mousedown", (e) => {
    if (e.button !== 0 || boxOpen() || !page.started || page.ended) return;
    e.preventDefault();
    firstGesture();
    // The second press of a double click is not a press for the game.
    if (e.detail >= 2 && e.detail % 2 === 0) return;
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio || 1;
    const x = (e.clientX - r.left) * dpr + 1e-3;
    const y = (e.clientY - r.top) * dpr + 1e-3;
    deliver(() => page.module._vl_click(x, y));
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- The host's calls.

  // Clocks keep true time: each tick falls due at start + n * period, and every tick that fell
  // due while the tab slept is delivered when it wakes.
  page.startTimer = (id, ms) => {
    page.stopTimer(id);
    const t = { period: Math.max(1, ms), start: performance.now(), delivered: 0, handle: 0 };
    page.timers.set(id, t);
    schedule(id, t);
    return true;
  };
  page.stopTimer = (id) => {
    const t = page.timers.get(id);
    if (t) clearTimeout(t.handle);
    page.timers.delete(id);
  };
  function schedule(id, t) {
    const next = t.start + (t.delivered + 1) * t.period;
    t.handle = setTimeout(() => tick(id, t), Math.max(0, next - performance.now()));
  }
  function tick(id, t) {
    const due = Math.floor((performance.now() - t.start) / t.period);
    while (t.delivered < due && page.timers.get(id) === t && !page.ended) {
      t.delivered++;
      page.module._vl_timer(id);
    }
    frame();
    if (page.timers.get(id) === t) schedule(id, t);
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "visible") return;
    for (const [id, t] of page.timers) {
      clearTimeout(t.handle);
      tick(id, t);
    }
  });

  // A WAV's length in milliseconds from its header: a waited cue holds input that long, known
  // before the audio is decoded.
  function wavMs(bytes) {
    const v = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let byteRate = 0;
    for (let at = 12; at + 8 <= bytes.length; ) {
      const id = String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
      const size = v.getUint32(at + 4, true);
      if (id === "fmt ") byteRate = v.getUint32(at + 16, true);
      if (id === "data" && byteRate > 0) return (Math.min(size, bytes.length - at - 8) * 1000) / byteRate;
      at += 8 + size + (size & 1);
    }
    return 0;
  }

  function cueBytes(cue) {
    const m = page.module;
    const at = m._vl_resource_cstr(`sounds/${cue}.wav`);
    return m.HEAPU8.slice(at, at + m._vl_resource_size());
  }

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    page.audio = page.audio || new Context();
    page.audio.resume().catch(() => {});
    for (const cue of [101, 102, 103]) {
      const bytes = cueBytes(cue);
      page.audio
        .decodeAudioData(bytes.buffer)
        .then((buffer) => {
          page.buffers.set(cue, buffer);
          // In the order they were asked for, as far as they are decoded.
          while (page.pendingCues.length && page.buffers.has(page.pendingCues[0].cue)) {
            const p = page.pendingCues.shift();
            startCue(p.cue, p.wait);
          }
        })
        .catch(() => {});
    }
  }

  function startCue(cue, wait) {
    const buffer = page.buffers.get(cue);
    if (!buffer || !page.audio) return false;
    const source = page.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(page.audio.destination);
    source.start();
    page.soundLog.push({ cue, wait, at: performance.now() });
    return true;
  }

  page.playSound = (cue, wait) => {
    if (wait) {
      page.holdUntil = Math.max(page.holdUntil, performance.now() + wavMs(cueBytes(cue)));
    }
    // Before the first key or click the browser allows no sound: the cue (the greeting) waits
    // for it.
    if (!page.gestured || page.pendingCues.length || !startCue(cue, wait)) {
      page.pendingCues.push({ cue, wait });
    }
  };

  function showNextMessage() {
    if (dialog.open || !page.messages.length) return;
    dialogText.textContent = page.messages[0];
    dialog.showModal();
    document.getElementById("message-ok").focus();
  }
  function closeMessage() {
    page.messages.shift();
    dialog.close();
    showNextMessage();
  }
  // The box is modal over the page; the game goes on behind it (its clocks, its repaint).
  page.messageBox = (text) => {
    page.messages.push(text);
    showNextMessage();
  };
  document.getElementById("message-ok").addEventListener("click", closeMessage);
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    closeMessage();
  });

  page.setCaption = (text) => {
    document.title = text;
  };

  page.exitGame = () => {
    if (page.ended) return;
    page.ended = true;
    for (const id of [...page.timers.keys()]) page.stopTimer(id);
    // The game's window is gone: the offer to play again takes its place.
    canvas.hidden = true;
    document.getElementById("ended").hidden = false;
    document.title = "Vellumio";
  };

  // ---- The kept roster: localStorage holds the roster's text, one tab at a time through a Web
  // Lock. The lock is the browser's own: it is let go when the tab closes, reloads or crashes, so
  // no lease can go stale, and a tab that asks while another holds it is told at once.

  const kKeepKey = "vellumio.keepRosterBetweenRuns";
  const kRosterKey = "vellumio.roster";
  const kLockName = "vellumio.roster";
  const keepItem = document.getElementById("menu-keep");
  page.roster = { held: false, release: null };

  function storedKeep() {
    try {
      return localStorage.getItem(kKeepKey) === "1";
    } catch {
      return false;
    }
  }

  // Resolves once the lock is held, or found held by another tab. Without Web Locks (a page not
  // served from a secure origin) the roster is kept without the one-tab guard.
  function takeRosterLock() {
    if (page.roster.held) return Promise.resolve();
    if (!navigator.locks) {
      page.roster.held = true;
      page.roster.release = () => {};
      return Promise.resolve();
    }
    return new Promise((answered) => {
      navigator.locks
        .request(kLockName, { ifAvailable: true }, (lock) => {
          if (!lock) {
            answered();
            return undefined;
          }
          page.roster.held = true;
          const held = new Promise((let_go) => {
            page.roster.release = let_go;
          });
          answered();
          return held;
        })
        .catch(() => answered());
    });
  }

  function letGoOfRosterLock() {
    if (page.roster.release) page.roster.release();
    page.roster.held = false;
    page.roster.release = null;
  }

  page.rosterHeld = () => page.roster.held;
  page.rosterRead = () => {
    try {
      return localStorage.getItem(kRosterKey);
    } catch {
      return null;
    }
  };
  page.rosterWrite = (text) => {
    try {
      localStorage.setItem(kRosterKey, text);
      return "";
    } catch (e) {
      return (e && e.message) || String(e);
    }
  };

  keepItem.addEventListener("click", async () => {
    closeMenus();
    if (!page.started || page.ended) return;
    const on = keepItem.getAttribute("aria-checked") !== "true";
    keepItem.setAttribute("aria-checked", String(on));
    try {
      localStorage.setItem(kKeepKey, on ? "1" : "0");
    } catch {
      // The choice holds for this run only.
    }
    if (!on) {
      page.module._vl_keep_roster(0);
      letGoOfRosterLock();
      return;
    }
    await takeRosterLock();
    page.module._vl_keep_roster(1);
    frame();
    // A tab that does not keep the roster has no use for the lock.
    if (!page.module._vl_keeping_roster()) letGoOfRosterLock();
  });

  // ---- The menu.

  function closeMenus() {
    for (const m of document.querySelectorAll(".menu")) m.classList.remove("open");
  }
  for (const button of document.querySelectorAll(".menu > button")) {
    button.addEventListener("click", (e) => {
      const menu = button.parentElement;
      const open = !menu.classList.contains("open");
      closeMenus();
      menu.classList.toggle("open", open);
      e.stopPropagation();
    });
  }
  document.addEventListener("click", closeMenus);
  document.getElementById("menu-exit").addEventListener("click", () => {
    closeMenus();
    page.exitGame(0);
  });
  document.getElementById("menu-about").addEventListener("click", () => {
    closeMenus();
    about.showModal();
    document.getElementById("about-ok").focus();
  });
  document.getElementById("about-ok").addEventListener("click", () => about.close());
  document.getElementById("play-again").addEventListener("click", () => location.reload());
  // Menu buttons take no focus from the canvas's keys.
  for (const b of document.querySelectorAll("#menubar button")) {
    b.addEventListener("mousedown", (e) => e.preventDefault());
  }

  // ---- Start: the size and seed from the address, the atlas, the module, the first paint.

  function parseWhole(text, max) {
    if (!/^[0-9]{1,10}$/.test(text)) return null;
    const n = Number(text);
    return n <= max ? n : null;
  }

  async function start() {
    const params = new URLSearchParams(location.search);
    const atlasRequest = fetch("vellumio.atlas").then((r) => {
      if (!r.ok) throw new Error("the glyph atlas could not be loaded");
      return r.arrayBuffer();
    });
    const m = await createVellumio({ page });
    page.module = m;
    m._vl_resource_cstr = (name) => {
      const bytes = new TextEncoder().encode(name + "\0");
      const at = m._vl_name_buffer(bytes.length);
      m.HEAPU8.set(bytes, at);
      return m._vl_resource(at);
    };
    const areas = [];
    for (let i = 0; i < m._vl_area_count(); i++) areas.push([m._vl_area_width(i), m._vl_area_height(i)]);
    const d = deviceSize();
    if (params.has("size")) {
      const asked = /^([0-9]{1,5})x([0-9]{1,5})$/.exec(params.get("size"));
      const found = asked && areas.find(([w, h]) => w === Number(asked[1]) && h === Number(asked[2]));
      if (!found) {
        refuse(
          `The size ${params.get("size")} is not one of the game's layouts. ` +
            `Choose one of: ${areas.map(([w, h]) => `${w}x${h}`).join(", ")}.`,
        );
        return;
      }
      page.area = found;
    } else {
      const packed = m._vl_choose_area(d.w, d.h, largestSide(d.dpr));
      page.area = [Math.floor(packed / 65536), packed % 65536];
    }
    let seed = Math.floor(Date.now() / 1000) >>> 0;
    if (params.has("seed")) {
      seed = parseWhole(params.get("seed"), 4294967295);
      if (seed === null) {
        refuse("The seed must be a whole number from 0 to 4294967295.");
        return;
      }
    }
    const atlas = new Uint8Array(await atlasRequest);
    m.HEAPU8.set(atlas, m._vl_atlas_buffer(atlas.length));
    if (!m._vl_load_atlas()) {
      refuse("The glyph atlas could not be read.");
      return;
    }
    image.width = page.area[0];
    image.height = page.area[1];
    if (storedKeep()) {
      keepItem.setAttribute("aria-checked", "true");
      await takeRosterLock();
      m._vl_keep_roster_from_start();
    }
    m._vl_start(page.area[0], page.area[1], seed);
    if (page.roster.held && !m._vl_keeping_roster()) letGoOfRosterLock();
    page.started = true;
    page.seed = seed;
    layoutCanvas();
    frame();
    window.addEventListener("resize", () => {
      if (!page.ended) layoutCanvas();
    });
    showNextMessage();
    canvas.focus();
  }

  start().catch((e) => refuse(`The game could not start: ${e.message}`));
})();
