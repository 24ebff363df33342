// What the browser test and the page benchmark share: a static server for the page folder, the
// browser, and the automation protocol in the page.
import assert from "node:assert/strict";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { extname, join, normalize } from "node:path";

const require = createRequire(join(process.env.JP_WEB_TEST_MODULES, "package.json"));
const puppeteer = require("puppeteer-core");

export const pageDir = process.env.JP_WEB_PAGE_DIR;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// A static server for the page folder on 127.0.0.1 (a free port), nothing outside the folder.
export function servePage(dir) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname));
    const file = join(dir, path);
    if (path.includes("..") || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Debian's Chromium, headless, drawing WebGL with SwiftShader when it finds no GPU.
export function launchBrowser(userDataDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.JP_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
      "--autoplay-policy=no-user-gesture-required", ...extraArgs],
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs one protocol command in the page and returns its parsed JSON line.
export async function command(page, text) {
  const line = await page.evaluate((t) => window.jellypress.command(t), text);
  return JSON.parse(line);
}

export async function waitForPanel(page, name, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await command(page, "panel");
    if (last.value === name) return;
    await sleep(100);
  }
  assert.fail(`the ${name} did not show within ${seconds} s (panel: ${JSON.stringify(last)})`);
}

export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.jellypress && (window.jellypress.started || window.jellypress.failed),
    { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.jellypress.failed), false, "the game failed to start");
  await waitForPanel(page, "StartPanel", 30);
}

