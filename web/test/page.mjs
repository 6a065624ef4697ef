// Drives the game's page in Chromium: where things are, touches, the game's own answers.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

// Chromium from TIDEBREAK_CHROMIUM, else the one on PATH (Debian's /usr/bin/chromium).
export function findChromium() {
  if (process.env.TIDEBREAK_CHROMIUM) return process.env.TIDEBREAK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set TIDEBREAK_CHROMIUM');
}

export async function launch() {
  // This machine's network is closed: no background connections, sync or updates.
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  return chromium.launch({ executablePath: findChromium(), args });
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on('console', (m) => this.log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.log.push(`pageerror: ${e.message}`));
  }

  async ready(timeout = 20000) {
    await this.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
        document.getElementById('loading').style.display === 'none', null, { timeout });
  }

  async state() {
    return JSON.parse(await this.page.evaluate(() => UTF8ToString(Module._tidebreak_state())));
  }

  async waitForScene(name, timeout = 20000) {
    const start = Date.now();
    for (;;) {
      const s = await this.state();
      if (s.scene === name) return s;
      if (Date.now() - start > timeout) throw new Error(`scene ${name} not reached (at ${s.scene})`);
      await this.page.waitForTimeout(100);
    }
  }

  // Every label on screen: {text, x, y} with x, y its centre in page pixels.
  async labels() {
    const found = JSON.parse(await this.page.evaluate(() => UTF8ToString(Module._tidebreak_labels())));
    const box = await this.page.locator('#canvas').boundingBox();
    return found.map((l) => ({ text: l.text, x: box.x + l.x * box.width, y: box.y + l.y * box.height }));
  }

  // The centre of the shown label reading `text` in page pixels, or null.
  async findLabel(text) {
    return (await this.labels()).find((l) => l.text === text) || null;
  }

  async waitForLabel(text, timeout = 20000) {
    const start = Date.now();
    for (;;) {
      const at = await this.findLabel(text);
      if (at) return at;
      if (Date.now() - start > timeout) throw new Error(`label "${text}" not shown`);
      await this.page.waitForTimeout(100);
    }
  }

  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }

  // A finger: down at `from`, moved in steps to `to`, lifted there.
  async touchDrag(from, to, steps = 12, stepMs = 16) {
    const cdp = await this.cdp();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    for (let i = 1; i <= steps; ++i) {
      const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
      await this.page.waitForTimeout(stepMs);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async tap(at) {
    await this.touchDrag(at, at, 1, 50);
  }

  // The mouse: pressed at `from`, moved in steps to `to`, released there.
  async mouseDrag(from, to, steps = 12, stepMs = 16) {
    const mouse = this.page.mouse;
    await mouse.move(from.x, from.y);
    await mouse.down();
    for (let i = 1; i <= steps; ++i) {
      await mouse.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      await this.page.waitForTimeout(stepMs);
    }
    await mouse.up();
  }

  async click(at) {
    await this.mouseDrag(at, at, 1, 50);
  }

  async tapLabel(text, timeout) {
    await this.tap(await this.waitForLabel(text, timeout));
  }

  async frameMs() {
    return this.page.evaluate(() => Module._tidebreak_frame_ms());
  }
}
