'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');

const { rejectionOf, buildWordLists, serialise } = require('../lib/wordLists');

const pair = (english, pashto) => ({ category: 'test', key: english, english, pashto });

test('pairs that are no translation, or that the lists cannot hold, are left out', () => {
  const rows = [
    [pair('Afghanistan', 'افغانستان'), null],
    [pair('Afghani (1927–2002)', 'افغانۍ (1927–2002)'), null],
    [pair('Obolo', 'Obo'), /Arabic script/],                   // untranslated: CLDR repeats Latin text
    [pair('n-ary intersection', 'n-ary تقاطع'), /Arabic script/],
    [pair('dollar', '$'), /Arabic script/],                     // a symbol, no letters
    [pair('افغان', 'افغان'), /Latin letters/],
    [pair('face', 'مخ \u{1F600}'), /Basic Multilingual Plane/],
    [pair('tab\there', 'مخ'), /control character/],
    [pair('face', 'مخ\n'), /control character/],
    [pair(' face', 'مخ'), /blanks/],
  ];
  for (const [candidate, expected] of rows) {
    const reason = rejectionOf(candidate);
    if (expected === null)
      assert.equal(reason, null, JSON.stringify(candidate));
    else
      assert.match(reason ?? '', expected, JSON.stringify(candidate));
  }
});

test('a shared headword becomes one entry listing its distinct meanings in order', () => {
  const lists = buildWordLists([
    pair('February', 'فېبروري'),
    pair('February', 'فبروري'),
    pair('February', 'فبروري'),       // the same pair from a second context adds nothing
    pair('week', 'اونۍ'),
    pair('Saturday', 'اونۍ'),
  ]);
  assert.deepEqual(lists.eword, ['February', 'Saturday', 'week']);
  assert.deepEqual(lists.pmean, ['فبروري، فېبروري', 'اونۍ', 'اونۍ']);
  assert.deepEqual(lists.pword, ['اونۍ', 'فبروري', 'فېبروري']);
  assert.deepEqual(lists.emean, ['Saturday, week', 'February', 'February']);
});

test('the input order of the pairs does not change the lists', () => {
  const pairs = [pair('Zulu', 'زولو'), pair('Afar', 'افري'), pair('zone', 'سيمه'), pair('Afar', 'عفري')];
  assert.deepEqual(buildWordLists([...pairs].reverse()), buildWordLists(pairs));
});

test('every entry ends in a line feed', () => {
  assert.equal(serialise(['A', '', 'B']), 'A\n\nB\n');
  assert.equal(serialise([]), '');
});
