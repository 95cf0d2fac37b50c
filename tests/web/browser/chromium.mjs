// Headless Chromium driven over its DevTools protocol: one browser, pages opened in it, and the
// static server the pages come from.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import WebSocket from "ws";

function firstLine(stream, pattern) {
  return new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error(`no ${pattern} within 20 s: ${text}`)), 20000);
    stream.on("data", (chunk) => {
      text += chunk;
      const m = pattern.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
}

export async function serve(serverScript, siteDir) {
  const child = spawn(process.execPath, [serverScript, siteDir, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const address = await firstLine(child.stdout, /(http:\/\/127\.0\.0\.1:\d+\/)/);
  return { address, close: () => child.kill() };
}

// extraArgs: more of Chromium's switches (a --window-size, say).
export async function launch(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "vellumio-chromium-"));
  const child = spawn(
    process.env.CHROMIUM ?? "/usr/bin/chromium",
    ["--headless=new", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0",
     `--user-data-dir=${profile}`, "--no-first-run", "--mute-audio", ...extraArgs, "about:blank"],
    { stdio: ["ignore", "ignore", "pipe"] },
  );
  const url = await firstLine(child.stderr, /DevTools listening on (ws:\/\/\S+)/);
  const socket = new WebSocket(url, { perMessageDeflate: false, maxPayload: 1 << 30 });
  await new Promise((resolve, reject) => {
    socket.once("open", resolve);
    socket.once("error", reject);
  });
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  socket.on("message", (data) => {
    const message = JSON.parse(data);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
    } else if (message.method) {
      for (const l of listeners) l(message);
    }
  });
  const send = (method, params = {}, sessionId = undefined) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      waiting.set(id, { resolve, reject });
      socket.send(JSON.stringify({ id, method, params, sessionId }));
    });

  // A page in a new tab; with a width, its viewport emulated at that size and scale, else the
  // window's own.
  async function open(width, height, scale = 1) {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    const call = (method, params) => send(method, params, sessionId);
    await call("Page.enable");
    await call("Runtime.enable");
    if (width) {
      await call("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile: false });
    }
    await call("Emulation.setFocusEmulationEnabled", { enabled: true });
    const evaluate = async (expression) => {
      const r = await call("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails)}`);
      return r.result.value;
    };
    const waitFor = async (expression, ms = 10000) => {
      const until = Date.now() + ms;
      for (;;) {
        const v = await evaluate(expression);
        if (v) return v;
        if (Date.now() > until) throw new Error(`timed out waiting for ${expression}`);
        await new Promise((r) => setTimeout(r, 10));
      }
    };
    // Resolves at the page's next load event.
    const nextLoad = () =>
      new Promise((resolve) => {
        const l = (m) => {
          if (m.sessionId === sessionId && m.method === "Page.loadEventFired") {
            listeners.splice(listeners.indexOf(l), 1);
            resolve();
          }
        };
        listeners.push(l);
      });
    const navigate = async (url) => {
      const loaded = nextLoad();
      await call("Page.navigate", { url });
      await loaded;
    };
    // A key as the browser's own key events give it: keyCode, code and key.
    const key = async (keyCode, code, keyName, text) => {
      const base = { windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, code, key: keyName };
      await call("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", ...base, text });
      await call("Input.dispatchKeyEvent", { type: "keyUp", ...base });
    };
    const click = async (x, y, clickCount = 1) => {
      for (const type of ["mousePressed", "mouseReleased"]) {
        await call("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: 1, clickCount });
      }
    };
    // A click at the centre of the element the selector finds.
    const clickElement = async (selector) => {
      const [x, y] = await evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
        .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
      await click(x, y);
    };
    const close = () => send("Target.closeTarget", { targetId });
    return { call, evaluate, waitFor, navigate, nextLoad, key, click, clickElement, close };
  }

  // Closed as a browser closes, so that its helper processes are done with the profile before it
  // is removed; killed where that takes more than 5 s.
  const close = async () => {
    const exited = child.exitCode !== null ? Promise.resolve() : new Promise((r) => child.once("exit", r));
    const killer = setTimeout(() => child.kill(), 5000);
    await Promise.race([send("Browser.close").catch(() => {}), exited]);
    await exited;
    clearTimeout(killer);
    socket.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  return { open, close };
}
