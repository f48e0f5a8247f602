// The browser build played by touch in a real browser engine, phone-sized: the page loads and
// draws, the tutorial and a run are played by taps, the pictures are not blank, the saved game
// is found again after a reload, and a second tab is kept off the same saved game.
//
//   node web/tests/smoke.mjs SITE_DIR SCREENSHOT_DIR [chromium|firefox]
//
// Drives the system's browsers (Debian's chromium through playwright-core, firefox-esr through
// puppeteer-core); neither package downloads a browser of its own here.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const [siteArg, shotDir, engine = "chromium"] = process.argv.slice(2);
const siteDir = path.resolve(siteArg);
const require = createRequire(path.join(process.cwd(), "build/web/npm/package.json"));
fs.mkdirSync(shotDir, { recursive: true });

// ---- a static server for the site, on a free port of this machine only
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const name = path.normalize(decodeURIComponent(req.url.split("?")[0])).replace(/^\/+/, "") || "index.html";
  const file = path.join(siteDir, name);
  if (!file.startsWith(siteDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const url = `http://127.0.0.1:${server.address().port}/`;

// ---- the few checks, counted
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${engine}: ${what}`);
}

// Distinct colours of a PNG (8-bit RGB or RGBA, as both browsers write screenshots).
function colours(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString("ascii", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") { width = body.readUInt32BE(0); height = body.readUInt32BE(4); channels = body[9] === 2 ? 3 : 4; }
    if (type === "IDAT") idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  const seen = new Set();
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    raw.copy(line, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[x] = (line[x] + pred) & 255;
    }
    line.copy(prev);
    for (let x = 0; x < stride && seen.size < 4096; x += channels * 3) seen.add(line.readUIntBE(x, 3));
  }
  return seen.size;
}

// ---- the browser
const phone = { width: 405, height: 720 };
let browser, newPage;
if (engine === "chromium") {
  const { chromium } = require("playwright-core");
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
  // SMOKE_LOCALE=ja-JP: the game starts in the browser's language, as a phone's would.
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                                             locale: process.env.SMOKE_LOCALE || "en-US" });
  newPage = () => context.newPage();
} else {
  const puppeteer = require("puppeteer-core");
  browser = await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
                                     defaultViewport: { ...phone, hasTouch: true, isMobile: true } });
  newPage = () => browser.newPage();
}
const wait = (ms) => new Promise((ok) => setTimeout(ok, ms));
const evaluate = (page, fn) => page.evaluate(fn);
async function tap(page, [x, y]) {
  // Firefox's remote protocol delivers no touches to the page: it is clicked instead.
  if (engine === "chromium") await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await wait(220);
}
async function shot(page, name) {
  const file = path.join(shotDir, `${engine}-${name}.png`);
  const png = Buffer.from(await page.screenshot({ path: file }));
  return colours(png);
}
async function waitFor(page, fn, seconds) {
  for (let i = 0; i < seconds * 10; i++) {
    if (await page.evaluate(fn).catch(() => false)) return true;
    await wait(100);
  }
  return false;
}

const errors = [];
try {
  const page = await newPage();
  page.on("pageerror", (e) => errors.push(String(e)));
  const opened = Date.now();
  await page.goto(url);
  check(await waitFor(page, () => window.Module && Module.frameCount > 0, 90), "the page draws its first frame");
  const firstFrame = await evaluate(page, () => Module.firstFrameAt);
  console.log(`${engine}: first frame ${Math.round(firstFrame)} ms after the page began (${Date.now() - opened} ms here)`);
  await wait(1500);
  check((await shot(page, "title")) > 16, "the title is not blank");
  await wait(3000);
  check((await shot(page, "tutorial")) > 16, "the tutorial is not blank");

  // The move buttons and the event window's second button, as parts of the 9:16 picture the
  // game draws in the middle of the page (a browser may not take the phone's size).
  const [vw, vh] = await evaluate(page, () => [innerWidth, innerHeight]);
  const gw = Math.min(vw, (vh * 9) / 16), gh = (gw * 16) / 9;
  const at = (fx, fy) => [(vw - gw) / 2 + fx * gw, (vh - gh) / 2 + fy * gh];
  if (vw !== phone.width) console.log(`${engine}: the page is ${vw} x ${vh}, not the phone's size`);
  const left = at(0.163, 0.819), right = at(0.832, 0.819), down = at(0.499, 0.868), walkAway = at(0.699, 0.708);
  for (const button of [left, left, left, left, left, right, right, right, right, right]) await tap(page, button);
  const before = await evaluate(page, () => Module.frameCount);
  const started = Date.now();
  for (let i = 0; i < 40; i++) await tap(page, i % 8 === 7 ? walkAway : down);
  const frames = (await evaluate(page, () => Module.frameCount)) - before;
  const fps = frames / ((Date.now() - started) / 1000);
  console.log(`${engine}: ${fps.toFixed(1)} frames/s at ${phone.width} x ${phone.height} while tapping`);
  check(fps > 5, "the run keeps drawing while it is played");
  check((await shot(page, "run")) > 16, "the run is not blank");
  check(await waitFor(page, () => (Module.savesStored | 0) > 0, 20), "the saved game is stored in IndexedDB");
  const tutorialDone = await evaluate(page, () => {
    try { return /"TUTORIAL":\s*1/.test(FS.readFile("/save/preferences/preferences.json", { encoding: "utf8" })); } catch (e) { return false; }
  });
  check(tutorialDone, "the taps played the tutorial to its end (the preferences say so)");
  const saved = await evaluate(page, () => Module.listSaves());
  check(Object.keys(saved).length > 0, `the saved files are there (${Object.keys(saved).join(", ")})`);

  // A second tab on the same saved game is told so and starts nothing.
  const second = await newPage();
  await second.goto(url);
  check(await waitFor(second, () => window.Module && Module.secondCopy === true, 20), "a second tab is kept off the saved game");
  await second.close();

  await evaluate(page, () => Module.persistSaves());
  await wait(1000);
  const stored = await evaluate(page, () => Module.listSaves());
  await page.reload();
  check(await waitFor(page, () => window.Module && Module.frameCount > 0, 90), "the reloaded page draws");
  const found = await evaluate(page, () => Module.foundSaves);
  const differ = Object.keys(stored).filter((k) => found[k] !== stored[k]);
  check(differ.length === 0, `the reload finds the saved game as it was stored${differ.length ? " (not: " + differ.map((k) => `${k} ${stored[k]} -> ${found[k]}`).join(", ") + ")" : ""}`);
  await wait(4500);
  check((await shot(page, "reloaded")) > 16, "the game after the reload is not blank");
} catch (e) {
  check(false, `the test ran to its end (${e.message})`);
}
check(errors.length === 0, `no errors on the page${errors.length ? ": " + errors.join("; ") : ""}`);
await browser.close();
server.close();
console.log(`${engine}: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
