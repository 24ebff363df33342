// The web build played in headless Chromium: the page loads, the start panel shows, a tap starts
// the level, the bot plays it to the level-completed panel, and after a reload the saved progress
// is back (IndexedDB). Run by scripts/web-test, which installs the browser driver.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { command, launchBrowser, openGame, pageDir, servePage, waitForPanel } from "./page.mjs";

const shotDir = process.env.JP_WEB_SHOT_DIR || join(pageDir, "shots");
let server, browser, profile, base;

before(async () => {
  server = await servePage(pageDir);
  base = `http://127.0.0.1:${server.address().port}/jellypress.html`;
  profile = mkdtempSync(join(tmpdir(), "jellypress-web-"));
  browser = await launchBrowser(profile);
  mkdirSync(shotDir, { recursive: true });
});
after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Loads a screenshot into a 2D canvas and counts its colours: a blank or one-colour frame fails.
async function distinctColours(png) {
  const probe = await browser.newPage();
  try {
    return await probe.evaluate(async (data) => {
      const img = new Image();
      img.src = "data:image/png;base64," + data;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width, c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length && seen.size < 1000; i += 4 * 7) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return seen.size;
    }, Buffer.from(png).toString("base64"));
  } finally {
    await probe.close();
  }
}

// Each variant: where on the canvas a tap starts the level (fractions of its width and height).
const variants = [
  { game: "press", tap: [0.5, 0.62] },
  { game: "merge-gates", tap: [0.5, 0.47] },
];

for (const { game, tap } of variants) {
  test(`${game}: tap to start, the bot wins level 1, a reload keeps level 2`, { timeout: 300000 }, async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    const url = `${base}?game=${game}`;
    await openGame(page, url);
    assert.equal((await command(page, "text @StartPanel.levelText")).value, "Level 1");

    const box = await (await page.$("#canvas")).boundingBox();
    await page.mouse.click(box.x + box.width * tap[0], box.y + box.height * tap[1]);
    await waitForPanel(page, "GamePlayPanel", 10);
    assert.equal((await command(page, "autoplay on")).ok, true);
    // The bot plays on past a won level (it takes NEXT), so the level's end and switching the
    // bot off happen in one turn of the page, with no page frame between them.
    const ended = await page.evaluate(() => {
      const line = JSON.parse(window.jellypress.command("until LevelCompletedPanel 180"));
      window.jellypress.command("autoplay off");
      return line;
    });
    assert.equal(ended.ok, true, JSON.stringify(ended));
    await page.evaluate(() => window.jellypress.flushed());

    await page.reload();
    await page.waitForFunction(() => window.jellypress && window.jellypress.started, { timeout: 60000 });
    await waitForPanel(page, "StartPanel", 30);
    assert.equal((await command(page, "text @StartPanel.levelText")).value, "Level 2");
    assert.equal((await command(page, "store get int Level")).value, 2);

    const png = await page.screenshot({ type: "png" });
    writeFileSync(join(shotDir, `${game}.png`), png);
    assert.ok((await distinctColours(png)) > 20, "the screenshot is blank");
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// The variant comes from the page's address and names a content folder: anything but a plain
// name plays press rather than reaching another path. (Runs after the press test, in its profile.)
test("a variant name that is not plain plays press", { timeout: 60000 }, async () => {
  const page = await browser.newPage();
  await openGame(page, `${base}?game=..%2F..%2Fgames%2Fpress`);
  // press's own start panel (its upgrade button) and save, which the first test left on level 2.
  assert.equal((await command(page, "text //PressButton/Price")).ok, true);
  assert.equal((await command(page, "text @StartPanel.levelText")).value, "Level 2");
  await page.close();
});
