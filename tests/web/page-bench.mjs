// Measures the web page in headless Chromium: the time from opening the page to the start panel,
// and the frame rate while the bot plays press Level 5 at 540x960. Run by scripts/web-bench.
// JP_WEB_BENCH_UNCAPPED=1 lifts the browser's display-rate limit.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { command, launchBrowser, openGame, pageDir, servePage, waitForPanel } from "./page.mjs";

const seconds = Number(process.env.JP_WEB_BENCH_SECONDS || 10);
const uncapped = process.env.JP_WEB_BENCH_UNCAPPED === "1";
const server = await servePage(pageDir);
const profile = mkdtempSync(join(tmpdir(), "jellypress-bench-"));
const browser = await launchBrowser(profile, uncapped ? ["--disable-frame-rate-limit", "--disable-gpu-vsync"] : []);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const url = `http://127.0.0.1:${server.address().port}/jellypress.html?game=press`;
  const began = Date.now();
  await openGame(page, url);
  console.log(`web: start panel ${((Date.now() - began) / 1000).toFixed(2)} s after opening the page`);

  await command(page, "store set int Level 5");
  await command(page, "store save");
  await page.evaluate(() => window.jellypress.flushed());
  await page.reload();
  await page.waitForFunction(() => window.jellypress && window.jellypress.started, { timeout: 60000 });
  await waitForPanel(page, "StartPanel", 30);
  const level = (await command(page, "text @StartPanel.levelText")).value;
  const box = await (await page.$("#canvas")).boundingBox();
  await page.mouse.click(box.x + box.width * 0.5, box.y + box.height * 0.62);
  await waitForPanel(page, "GamePlayPanel", 10);
  await command(page, "autoplay on");
  // Every animation frame of the page runs one game frame, so the page's frame rate is the game's.
  const fps = await page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - start < ms) requestAnimationFrame(count);
      else resolve(frames * 1000 / (performance.now() - start));
    };
    requestAnimationFrame(count);
  }), seconds * 1000);
  const panel = (await command(page, "panel")).value;
  console.log(`web: ${level} (bot playing, ${panel} at the end) at 540x960: ${fps.toFixed(1)} fps over ${seconds} s` +
    (uncapped ? " (display-rate limit off)" : ""));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
