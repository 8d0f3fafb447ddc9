// What the browser tests share: the page served from 127.0.0.1, Debian's
// chromium driven through the DevTools protocol, the game's own answers
// (frames, scene, stored values) and the pixels of a screenshot.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.txt': 'text/plain',
  '.webmanifest': 'application/manifest+json',
};

// Serves the page folder, and the recorded drives under /drives/ without
// their closing "quit", so the game stays on its end screen.
export function drive(drivesDir, name) {
  return fs.readFileSync(path.join(drivesDir, name), 'utf8').split('\n')
    .filter((l) => l.trim() && !l.startsWith('#')).map((l) => l.trim().split(/\s+/));
}

export function serve(pageDir, drivesDir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file;
    let body = null;
    if (url.pathname.startsWith('/drives/')) {
      file = path.join(drivesDir, path.basename(url.pathname));
      // ?without=KIND leaves out that kind of event too (the test gives it itself).
      const without = url.searchParams.get('without');
      if (fs.existsSync(file)) {
        body = fs.readFileSync(file, 'utf8').split('\n')
          .filter((l) => !/^\S+\s+quit\s*$/.test(l) && !(without && l.split(/\s+/)[1] === without)).join('\n');
      }
    } else {
      file = path.join(pageDir, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
      if (file.startsWith(pageDir) && fs.existsSync(file) && fs.statSync(file).isFile()) body = fs.readFileSync(file);
    }
    if (body === null) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A chromium of its own, with a fresh profile; software WebGL 2.
export async function launch(profile) {
  const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'curbside-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
    '--disable-features=Translate,MediaRouter',
    `--user-data-dir=${dir}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CURBSIDE_CHROMIUM || '/usr/bin/chromium', headless: true, args,
    protocolTimeout: 300000,
  });
  browser.profileDir = dir;
  return browser;
}

// A page that keeps the game's console lines (shown when a test fails).
export async function open(browser, viewport, lines) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  return page;
}

export const game = {
  frames: (page) => page.evaluate(() => Module.ccall('curbside_frames', 'number', [], [])),
  scene: (page) => page.evaluate(() => Module.ccall('curbside_scene', 'string', [], [])),
  stored: (page, key) => page.evaluate((k) => Module.ccall('curbside_stored', 'string', ['string'], [k]), key),
  canSave: (page) => page.evaluate(() => Module.ccall('curbside_can_save', 'number', [], [])),
  step: (page, n) => page.evaluate((k) => Module.ccall('curbside_step', 'number', ['number'], [k]), n),
  // Until the game has run `frames` frames (it started, its first scene drew).
  running: (page, frames = 1, timeout = 60000) => page.waitForFunction(
    (f) => window.Module && Module.calledRun && Module.ccall('curbside_frames', 'number', [], []) >= f,
    { timeout, polling: 50 }, frames),
  started: (page, timeout = 60000) => page.waitForFunction(() => window.Module && Module.calledRun,
    { timeout, polling: 50 }),
};

// The page's pixels: a PNG screenshot decoded (8-bit RGB or RGBA, as chromium writes them).
export async function picture(page, file) {
  const png = await page.screenshot({ type: 'png' });
  if (file) fs.writeFileSync(file, png);
  return decodePng(png);
}

function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('screenshot: not an 8-bit, non-interlaced PNG');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('screenshot: colour type ' + data[9]);
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  const prev = Buffer.alloc(stride);
  const line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) line.copy(out, (y * width + x) * 3, x * channels, x * channels + 3);
    line.copy(prev);
  }
  return {
    width, height,
    at(x, y) {
      const i = (Math.round(y) * width + Math.round(x)) * 3;
      return [out[i], out[i + 1], out[i + 2]];
    },
    distinctColours() {
      const seen = new Set();
      for (let i = 0; i < out.length; i += 3) seen.add((out[i] >> 3) << 10 | (out[i + 1] >> 3) << 5 | (out[i + 2] >> 3));
      return seen.size;
    },
  };
}

// Colour families the checks name: the lower halves of the game's menu
// buttons and its title, which the sky, grass and cars behind them are not.
export const looks = {
  green: ([r, g, b]) => g > 150 && r < 110 && b < 100,
  blue: ([r, g, b]) => b > 190 && r < 90 && g > 100 && g < 170,
  orange: ([r, g, b]) => r > 220 && g > 115 && g < 175 && b < 70,
  red: ([r, g, b]) => r > 185 && g < 90 && b < 80,
  yellow: ([r, g, b]) => r > 235 && g > 185 && g < 230 && b < 100,
};
