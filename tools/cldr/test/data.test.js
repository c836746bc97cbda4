'use strict';

// The committed lists, checked without the network: a hand edit that breaks
// their order, repeats a headword or splits a pair shows here.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { compareEnglish, comparePashto } = require('../lib/collation');

const DATA = path.join(__dirname, '..', '..', '..', 'data');
const readList = (name) => {
  const text = fs.readFileSync(path.join(DATA, name), 'utf8');
  assert.ok(text.endsWith('\n'), `${name} ends in a line feed`);
  return text.slice(0, -1).split('\n');
};

for (const [headwords, meanings, compare] of [['eword', 'pmean', compareEnglish], ['pword', 'emean', comparePashto]]) {
  test(`${headwords} is strictly ascending and pairs with ${meanings}`, () => {
    const list = readList(headwords);
    assert.equal(readList(meanings).length, list.length);
    for (let i = 1; i < list.length; ++i)
      assert.ok(compare(list[i - 1], list[i]) < 0, `${headwords} lines ${i} and ${i + 1}: "${list[i - 1]}", "${list[i]}"`);
  });
}
