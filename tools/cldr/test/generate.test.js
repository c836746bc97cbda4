'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const GENERATOR = path.join(__dirname, '..', 'generate.js');

// A small stand-in for the CLDR packages, in their layout. `reversed` lists
// every key in the opposite order, as a later CLDR release might.
function writeFixture(root, { reversed = false } = {}) {
  const order = (object) => Object.fromEntries(reversed ? Object.entries(object).reverse() : Object.entries(object));
  const write = (relative, value) => {
    const file = path.join(root, relative);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, typeof value === 'string' ? value : JSON.stringify(value));
  };
  const locale = (tag, body) => ({ main: { [tag]: body } });
  const names = {
    en: { languages: { ps: 'Pashto', ann: 'Obolo', en: 'English' }, territories: { AF: 'Afghanistan' }, scripts: { Arab: 'Arabic' } },
    ps: { languages: { ps: 'پښتو', ann: 'Obo', en: 'انګليسي' }, territories: { AF: 'افغانستان' }, scripts: { Arab: 'عربي' } },
  };
  const months = { en: { 1: 'January', 2: 'February' }, ps: { 1: 'جنوري', 2: 'فبروري' } };
  const standAlone = { en: { 1: 'January', 2: 'February' }, ps: { 1: 'جنوري', 2: 'فېبروري' } };
  const days = { en: { sun: 'Sunday', sat: 'Saturday' }, ps: { sun: 'يونۍ', sat: 'اونۍ' } };
  const fields = { en: { week: 'week', year: 'year' }, ps: { week: 'اونۍ', year: 'کال' } };
  const emoji = { en: { '😉': 'winking face', '🏽': 'medium skin tone' }, ps: { '😉': 'سترګه وهونکی مخ', '🏽': 'منځنی رنګ' } };
  for (const tag of ['en', 'ps']) {
    for (const kind of ['languages', 'territories', 'scripts'])
      write(`cldr-localenames-full/main/${tag}/${kind}.json`, locale(tag, { localeDisplayNames: { [kind]: order(names[tag][kind]) } }));
    write(`cldr-numbers-full/main/${tag}/currencies.json`, locale(tag, { numbers: { currencies: order({
      AFN: { displayName: tag === 'en' ? 'Afghan Afghani' : 'افغانۍ', symbol: '؋' } }) } }));
    write(`cldr-units-full/main/${tag}/units.json`, locale(tag, { units: { long: order({
      'length-meter': { displayName: tag === 'en' ? 'meters' : 'متره' } }) } }));
    write(`cldr-dates-full/main/${tag}/ca-gregorian.json`, locale(tag, { dates: { calendars: { gregorian: {
      months: { format: { wide: order(months[tag]) }, 'stand-alone': { wide: order(standAlone[tag]) } },
      days: { format: { wide: order(days[tag]) }, 'stand-alone': { wide: order(days[tag]) } } } } } }));
    write(`cldr-dates-full/main/${tag}/dateFields.json`, locale(tag, { dates: { fields: order(Object.fromEntries(
      Object.entries(fields[tag]).map(([key, name]) => [key, { displayName: name }]))) } }));
    write(`cldr-annotations-full/annotations/${tag}/annotations.json`, { annotations: { annotations: order(Object.fromEntries(
      Object.entries(emoji[tag]).map(([key, name]) => [key, { default: ['x'], tts: [name] }]))) } });
  }
  for (const pkg of ['cldr-core', 'cldr-localenames-full', 'cldr-numbers-full', 'cldr-units-full', 'cldr-dates-full', 'cldr-annotations-full'])
    write(`${pkg}/package.json`, { name: pkg, version: '99.0.0' });
  write('cldr-core/LICENSE', 'UNICODE LICENSE V3 (fixture)\n');
}

function generate(modules, out) {
  execFileSync(process.execPath, [GENERATOR, '--modules', modules, '--out', out], { stdio: 'pipe' });
  const read = (name) => fs.readFileSync(path.join(out, name), 'utf8');
  return Object.fromEntries(['eword', 'pmean', 'pword', 'emean', 'LICENSE-CLDR', 'README.md'].map((n) => [n, read(n)]));
}

test('the generator writes both directions from the aligned pairs', (t) => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'cldr-'));
  t.after(() => fs.rmSync(root, { recursive: true, force: true }));
  writeFixture(path.join(root, 'modules'));
  const files = generate(path.join(root, 'modules'), path.join(root, 'out'));

  assert.equal(files.eword, 'Afghan Afghani\nAfghanistan\nArabic\nEnglish\nFebruary\nJanuary\nmeters\nPashto\nSaturday\nSunday\nweek\nwinking face\nyear\n');
  assert.equal(files.pmean.split('\n')[4], 'فبروري، فېبروري');
  assert.equal(files.pword, 'افغانستان\nافغانۍ\nانګليسي\nاونۍ\nپښتو\nجنوري\nسترګه وهونکی مخ\nعربي\nفبروري\nفېبروري\nکال\nمتره\nيونۍ\n');
  assert.equal(files.emean.split('\n')[3], 'Saturday, week');
  assert.equal(files['LICENSE-CLDR'], 'UNICODE LICENSE V3 (fixture)\n');
  assert.match(files['README.md'], /\| `eword` \| English headwords \| 13 \|/);
  assert.match(files['README.md'], /\| `cldr-dates-full` \| 99\.0\.0 \|/);
});

test('the output does not depend on the key order of the sources', (t) => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'cldr-'));
  t.after(() => fs.rmSync(root, { recursive: true, force: true }));
  writeFixture(path.join(root, 'forward'));
  writeFixture(path.join(root, 'reversed'), { reversed: true });
  assert.deepEqual(generate(path.join(root, 'reversed'), path.join(root, 'b')),
                   generate(path.join(root, 'forward'), path.join(root, 'a')));
});

test('a missing source file stops the generator before it writes anything', (t) => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'cldr-'));
  t.after(() => fs.rmSync(root, { recursive: true, force: true }));
  writeFixture(path.join(root, 'modules'));
  fs.rmSync(path.join(root, 'modules', 'cldr-units-full', 'main', 'ps', 'units.json'));
  const out = path.join(root, 'out');
  fs.mkdirSync(out);
  fs.writeFileSync(path.join(out, 'eword'), 'kept\n');

  const run = spawnSync(process.execPath, [GENERATOR, '--modules', path.join(root, 'modules'), '--out', out], { encoding: 'utf8' });
  assert.equal(run.status, 1);
  assert.match(run.stderr, /units\.json/);
  assert.deepEqual(fs.readdirSync(out), ['eword']);
  assert.equal(fs.readFileSync(path.join(out, 'eword'), 'utf8'), 'kept\n');
});
