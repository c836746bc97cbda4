'use strict';

// The orders of the two headword lists. Both compare character by character;
// a word that is the beginning of another sorts first. Entries that compare
// equal fall back to their code units, so every order is total and the
// output never depends on the order in which CLDR lists its keys.

const BLANK = 0x20;
const LETTER = /\p{L}/u;

// Arabic alphabetical order with the letters Persian and Pashto add to it
// placed after their Arabic neighbours, then Pashto's own letters.
const PASHTO_LETTERS = [
  'ا', 'آ', 'ب', 'پ', 'ت', 'ث', 'ج', 'چ', 'ح', 'خ', 'د', 'ذ', 'ر', 'ز', 'ژ', 'س', 'ش',
  'ص', 'ض', 'ط', 'ظ', 'ع', 'غ', 'ف', 'ق', 'ک', 'ل', 'م', 'ن', 'ه', 'و', 'ي',
  'ټ', 'ځ', 'څ', 'ډ', 'ړ', 'ږ', 'ښ', 'ګ', 'ڼ', 'ی', 'ۍ', 'ې',
];
const PASHTO_RANK = new Map(PASHTO_LETTERS.map((letter, rank) => [letter.charCodeAt(0), rank]));

// Character classes, in the order they sort among themselves.
const CLASS_BLANK = 0;
const CLASS_OTHER = 1;   // punctuation, digits, symbols, combining marks
const CLASS_LETTER = 2;
const CLASS_LATE_LETTER = 3;  // letters a list's alphabet does not name

function compareNumbers(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

function compareCodeUnits(a, b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// Compares two strings through a key of numbers per character.
function compareByKeys(a, b, keyOf) {
  const length = Math.min(a.length, b.length);
  for (let i = 0; i < length; ++i) {
    if (a.charCodeAt(i) === b.charCodeAt(i))
      continue;
    const keyA = keyOf(a.charCodeAt(i));
    const keyB = keyOf(b.charCodeAt(i));
    for (let k = 0; k < keyA.length; ++k) {
      const order = compareNumbers(keyA[k], keyB[k]);
      if (order !== 0)
        return order;
    }
  }
  return compareNumbers(a.length, b.length) || compareCodeUnits(a, b);
}

function englishKey(unit) {
  if (unit === BLANK)
    return [CLASS_BLANK, unit, unit];
  const character = String.fromCharCode(unit);
  if (!LETTER.test(character))
    return [CLASS_OTHER, unit, unit];
  // An accented letter sorts with its base letter, right after it.
  const lower = character.toLowerCase();
  const base = lower.normalize('NFD').charCodeAt(0);
  return [CLASS_LETTER, base, lower.charCodeAt(0)];
}

function pashtoKey(unit) {
  if (unit === BLANK)
    return [CLASS_BLANK, unit];
  const rank = PASHTO_RANK.get(unit);
  if (rank !== undefined)
    return [CLASS_LETTER, rank];
  if (LETTER.test(String.fromCharCode(unit)))
    return [CLASS_LATE_LETTER, unit];
  return [CLASS_OTHER, unit];
}

// English headwords: letters folded to lower case, blank before punctuation
// before letters.
function compareEnglish(a, b) {
  return compareByKeys(a, b, englishKey);
}

// Pashto headwords: the letter order above, a blank before every letter.
function comparePashto(a, b) {
  return compareByKeys(a, b, pashtoKey);
}

module.exports = { compareEnglish, comparePashto, PASHTO_LETTERS };
