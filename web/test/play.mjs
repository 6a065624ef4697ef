// Plays the browser build as a new player would, in Chromium: the loading screen ends, a draft
// pick and a launch by a finger drag, back to the menu, a typed name, a reload that keeps the
// save, then Play, a pick and a launch with the mouse.
// Usage: node play.mjs URL OUTDIR
import { mkdirSync } from 'node:fs';
import { launch, GamePage } from './page.mjs';

const [url, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// Draft: while the draft screen asks for a pick, tap (or click) the leftmost card (on one of its
// stat numbers). Returns the picks made.
async function draft(game, input, shot) {
  const press = (at) => (input === 'touch' ? game.tap(at) : game.click(at));
  let picks = 0;
  for (let round = 0; round < 8; ++round) {
    let card = null;
    for (let wait = 0; wait < 50 && !card; ++wait) {
      // The stat numbers (life, attack, weapon) sit on the card's picture.
      const labels = await game.labels();
      const title = labels.find((l) => /CHOOSE|UPGRADE/.test(l.text));
      if (title) {
        const stats = labels.filter((l) => l.y > title.y + 40 && /^\d+$/.test(l.text))
          .sort((a, b) => a.x - b.x || b.y - a.y);
        card = stats[0] || null;
      }
      if (!card) await game.page.waitForTimeout(100);
    }
    if (!card) break;
    if (picks === 0) await shot(`3-draft-${input}`);
    const before = game.log.length;
    await press(card);
    await game.page.waitForTimeout(1200);
    if (game.log.slice(before).some((l) => /Player eligi|Player upgrade|mejor/.test(l))) picks += 1;
    else picks += (await game.labels()).some((l) => /CHOOSE|UPGRADE/.test(l.text)) ? 0 : 1;
  }
  return picks;
}

// Launch: drag back from the middle of the field (a finger or the mouse) until the game takes it.
async function launchShip(game, input, shot) {
  const box = await game.page.locator('#canvas').boundingBox();
  const from = { x: box.x + box.width * 0.5, y: box.y + box.height * 0.55 };
  const to = { x: from.x + box.width * 0.05, y: from.y + box.height * 0.2 };
  for (let attempt = 0; attempt < 40; ++attempt) {
    const before = game.log.length;
    if (input === 'touch') await game.touchDrag(from, to, 14, 20);
    else await game.mouseDrag(from, to, 14, 20);
    await game.page.waitForTimeout(500);
    const launched = game.log.slice(before).some((l) => l.includes('marcado como atacante actual'));
    if (attempt === 0 || launched) await shot(`${launched ? '5-launched' : '4-battle'}-${input}`);
    if (launched) return true;
    await game.page.waitForTimeout(1000);
  }
  return false;
}

const browser = await launch();
try {
  // A phone held upright: touch events, a small screen, a dense display.
  const context = await browser.newContext({ viewport: { width: 405, height: 720 },
    hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  const game = new GamePage(await context.newPage());
  const shot = (name) => game.page.screenshot({ path: `${outDir}/${name}.png` });

  const start = Date.now();
  // --verbose: the game's info lines reach the console, where the test reads what happened.
  await game.page.goto(url + '?args=--verbose');
  await game.ready();
  const firstFrameMs = Date.now() - start;
  check(firstFrameMs <= 3000, `first interactive frame ${firstFrameMs} ms after the load (at most 3000)`);
  await shot('1-loading-done');

  // A new player is sent from the menu straight into a first match; a returning one stays at
  // the menu. Either way the loading scene must end.
  let first = 'none';
  for (let wait = 0, menuSince = 0; wait < 200 && first === 'none'; ++wait) {
    const scene = (await game.state()).scene;
    if (scene === 'SampleScene') first = 'battle';
    menuSince = scene === 'ExampleMenuScene' ? menuSince + 1 : 0;
    if (menuSince >= 25) first = 'menu';
    await game.page.waitForTimeout(100);
  }
  check(first !== 'none', `the loading screen ends (${first} next)`);
  if (first === 'menu') {
    await shot('2-menu');
    await game.tapLabel('PLAY');
    await game.waitForScene('SampleScene', 20000);
  }

  // A new player's first battle opens with the captain's welcome: tap through its lines (a tap
  // finishes a line, the next moves on), and skip whatever is left after a few taps.
  if (first === 'battle') {
    const at = await game.waitForLabel('Tap to continue', 10000).catch(() => null);
    check(at !== null, 'the captain\'s welcome shows before the first match');
    if (at) {
      await shot('2-dialog');
      for (let i = 0; i < 6 && (await game.findLabel('Tap to continue')); ++i) {
        await game.tap(at);
        await game.page.waitForTimeout(700);
      }
      if (await game.findLabel('SKIP')) await game.tapLabel('SKIP', 2000);
      await game.page.waitForTimeout(500);
      check(!(await game.findLabel('Tap to continue')), 'the welcome was tapped through');
    }
  }

  check((await draft(game, 'touch', shot)) > 0, 'draft cards picked by touch');
  check(await launchShip(game, 'touch', shot), 'a ship launched by a finger drag');
  const frameMs = await game.frameMs();
  console.log(`game frame time in the page: ${frameMs.toFixed(2)} ms`);

  // Leave the match through the pause panel and come back to the menu.
  await game.page.keyboard.press('Escape');
  await game.page.waitForTimeout(600);
  await shot('6-paused');
  await game.tapLabel('LEAVE MATCH', 5000).catch(() => {});
  const atMenu = await game.waitForScene('ExampleMenuScene', 15000).then(() => true, () => false);
  check(atMenu, 'back at the menu after leaving the match');
  await game.page.waitForTimeout(1500);
  await shot('7-menu');

  // The name field on the main menu: tap the name, type a new one, Enter.
  const typedName = 'Webcaptain';
  const nameAt = await game.findLabel((await game.state()).name);
  if (nameAt) {
    await game.tap(nameAt);
    await game.page.waitForTimeout(300);
    // The field keeps the old name to edit: clear it first, one key a frame or so.
    for (let i = 0; i < 12; ++i) {
      await game.page.keyboard.press('Backspace');
      await game.page.waitForTimeout(40);
    }
    await game.page.keyboard.type(typedName, { delay: 40 });
    await game.page.keyboard.press('Enter');
    await game.page.waitForTimeout(500);
  }
  check((await game.state()).name === typedName, `a typed name is taken (${(await game.state()).name})`);

  // The save must outlive the page: wait for the copy to IndexedDB, then reload.
  const saved = await game.state();
  await game.page.evaluate(() => new Promise((done) => {
    Module.onSaved = () => done();
    Module.tidebreakSync();
  }));
  await game.page.reload();
  await game.ready();
  await game.page.waitForTimeout(1500);
  const restored = await game.state();
  await shot('8-after-reload');
  check(restored.name === typedName && restored.name === saved.name,
    `the player's typed name came back (${saved.name} -> ${restored.name})`);
  check(restored.coins === saved.coins, `coins came back (${saved.coins} -> ${restored.coins})`);
  check(restored.scene !== 'SampleScene' || first === 'menu',
    `a played match is remembered: no second first match (${restored.scene})`);


  // The same game with the mouse: Play, a draft pick and a launch by a mouse drag.
  await game.waitForScene('ExampleMenuScene', 15000).catch(() => {});
  const play = await game.waitForLabel('PLAY', 10000).catch(() => null);
  if (play) await game.click(play);
  const inBattle = await game.waitForScene('SampleScene', 30000).then(() => true, () => false);
  check(inBattle, 'Play by a mouse click starts a battle');
  if (inBattle) {
    check((await draft(game, 'mouse', shot)) > 0, 'draft cards picked by the mouse');
    check(await launchShip(game, 'mouse', shot), 'a ship launched by a mouse drag');
  }

  const errors = game.log.filter((l) => l.startsWith('pageerror') || l.includes('[error]'));
  check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
} finally {
  await browser.close();
}
console.log(failures === 0 ? 'web test passed' : `web test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
