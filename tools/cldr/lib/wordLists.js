'use strict';

// From aligned pairs to the four word lists: both directions come from the
// same pairs, one entry per distinct headword.

const { compareEnglish, comparePashto } = require('./collation');

const LATIN_LETTER = /\p{Script=Latin}/u;
const ARABIC_LETTER = /(?=\p{Script=Arabic})\p{L}/u;
const ARABIC_SCRIPT = /\p{Script=Arabic}/u;
// The lists hold one BMP character per code unit and one entry per line.
const FORBIDDEN = /[\p{Cc}\u2028\u2029]|[^\u0000-\uFFFF]/u;

const ENGLISH_SEPARATOR = ', ';
const PASHTO_SEPARATOR = '، ';

// Why a pair cannot be an entry, or null when it can. Where the Pashto
// locale has no translation CLDR repeats the English name or a code, so a
// Pashto side without Arabic letters, or with Latin ones, is no translation.
function rejectionOf(pair) {
  if (FORBIDDEN.test(pair.english) || FORBIDDEN.test(pair.pashto))
    return 'a control character or a character outside the Basic Multilingual Plane';
  if (pair.english.trim() !== pair.english || pair.pashto.trim() !== pair.pashto)
    return 'blanks at either end';
  if (!LATIN_LETTER.test(pair.english) || ARABIC_SCRIPT.test(pair.english))
    return 'the English name is not written in Latin letters';
  if (!ARABIC_LETTER.test(pair.pashto) || LATIN_LETTER.test(pair.pashto))
    return 'the Pashto name is not written in Arabic script';
  return null;
}

// One direction: each distinct headword once, in the headword order, with
// its distinct meanings in the meaning language's order.
function direction(pairs, headwordOf, meaningOf, compareHeadwords, compareMeanings, separator) {
  const meanings = new Map();
  for (const pair of pairs) {
    const headword = headwordOf(pair);
    if (!meanings.has(headword))
      meanings.set(headword, new Set());
    meanings.get(headword).add(meaningOf(pair));
  }
  const headwords = [...meanings.keys()].sort(compareHeadwords);
  return {
    headwords,
    meanings: headwords.map((headword) => [...meanings.get(headword)].sort(compareMeanings).join(separator)),
  };
}

function buildWordLists(pairs) {
  const english = direction(pairs, (p) => p.english, (p) => p.pashto, compareEnglish, comparePashto,
                            PASHTO_SEPARATOR);
  const pashto = direction(pairs, (p) => p.pashto, (p) => p.english, comparePashto, compareEnglish,
                           ENGLISH_SEPARATOR);
  return { eword: english.headwords, pmean: english.meanings, pword: pashto.headwords, emean: pashto.meanings };
}

// The file form the program's build reads: UTF-8, every entry ends in LF.
function serialise(list) {
  return list.map((entry) => entry + '\n').join('');
}

module.exports = { rejectionOf, buildWordLists, serialise, ENGLISH_SEPARATOR, PASHTO_SEPARATOR };
