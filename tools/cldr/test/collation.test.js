'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');

const { compareEnglish, comparePashto } = require('../lib/collation');

// Each row: [first, second, which sorts first]; every row is checked both ways round.
function checkOrder(compare, rows) {
  for (const [a, b] of rows) {
    assert.ok(compare(a, b) < 0, `"${a}" should sort before "${b}"`);
    assert.ok(compare(b, a) > 0, `"${b}" should sort after "${a}"`);
  }
}

test('English headwords fold case, put blank before punctuation before letters', () => {
  checkOrder(compareEnglish, [
    ['apple', 'Banana'],          // case is folded
    ['Apple', 'banana'],
    ['well', 'well done'],        // a word before its extensions
    ['well done', 'well-being'],  // blank before punctuation
    ['well-being', 'wellness'],   // punctuation before letters
    ['1st place', 'abacus'],      // digits count as punctuation
    ['Cozy', 'Côte'],             // an accented letter follows its base letter
    ['Côte', 'Cp'],
    ['Well', 'well'],             // equal when folded: code units decide, so the order is total
  ]);
});

test('Pashto headwords follow the letter order with a blank before every letter', () => {
  checkOrder(comparePashto, [
    ['ا', 'آ'],
    ['آ', 'ب'],
    ['ب', 'پ'],          // Persian letters after their Arabic neighbours
    ['پ', 'ت'],
    ['ز', 'ژ'],
    ['ژ', 'س'],
    ['ق', 'ک'],
    ['ک', 'ل'],
    ['ي', 'ټ'],          // Pashto's own letters after the Arabic alphabet
    ['ښ', 'ګ'],
    ['ڼ', 'ی'],
    ['ۍ', 'ې'],
    ['ابل', 'ابل ن'],    // a word before its extensions
    ['ابل ن', 'ابلا'],   // blank before letters
    ['بَ', 'با'],         // vowel signs before letters
    ['ې', 'گ'],          // letters outside the alphabet after all of it
  ]);
});

test('identical strings compare equal', () => {
  assert.equal(compareEnglish('Sharp', 'Sharp'), 0);
  assert.equal(comparePashto('ابل ', 'ابل '), 0);
});
