'use strict';

// The English–Pashto pairs that CLDR aligns by key: the same key in the
// English and the Pashto locale names the same thing in both languages.

const fs = require('fs');
const path = require('path');

// Skin-tone modifiers are named on their own in the annotations; they are
// parts of derived emoji, not words.
const SKIN_TONE_MODIFIER = /[\u{1F3FB}-\u{1F3FF}]/u;

// Pairs of two maps from key to text: one pair per key with text on both sides.
function alignByKey(category, english, pashto, textOf = (value) => value) {
  const pairs = [];
  for (const key of Object.keys(english)) {
    if (!Object.prototype.hasOwnProperty.call(pashto, key))
      continue;
    const englishText = textOf(english[key], key);
    const pashtoText = textOf(pashto[key], key);
    if (typeof englishText === 'string' && typeof pashtoText === 'string')
      pairs.push({ category, key, english: englishText, pashto: pashtoText });
  }
  return pairs;
}

function localeNamePairs(category, english, pashto) {
  return alignByKey(category, english.localeDisplayNames[category], pashto.localeDisplayNames[category]);
}

function currencyPairs(english, pashto) {
  return alignByKey('currencies', english.numbers.currencies, pashto.numbers.currencies,
                    (currency) => currency.displayName);
}

// The long form is the unit's name; short and narrow are abbreviations.
function unitPairs(english, pashto) {
  return alignByKey('units', english.units.long, pashto.units.long, (unit) => unit.displayName);
}

// Wide month and weekday names, in their formatting and their stand-alone form.
function calendarPairs(english, pashto) {
  const gregorian = (locale) => locale.dates.calendars.gregorian;
  const pairs = [];
  for (const field of ['months', 'days']) {
    for (const context of ['format', 'stand-alone']) {
      pairs.push(...alignByKey(field, gregorian(english)[field][context].wide,
                               gregorian(pashto)[field][context].wide));
    }
  }
  return pairs;
}

// A field's own name ("year"), not its short or narrow forms.
function dateFieldPairs(english, pashto) {
  const names = (locale) => {
    const fields = locale.dates.fields;
    return Object.fromEntries(Object.keys(fields)
      .filter((key) => !/-(short|narrow)$/.test(key))
      .map((key) => [key, fields[key].displayName]));
  };
  return alignByKey('dateFields', names(english), names(pashto));
}

// The name that is read aloud for an emoji (its first text-to-speech name).
function emojiPairs(english, pashto) {
  const spoken = (annotation, key) =>
    (SKIN_TONE_MODIFIER.test(key) || !Array.isArray(annotation.tts)) ? undefined : annotation.tts[0];
  return alignByKey('emoji', english.annotations, pashto.annotations, spoken);
}

function readJson(file) {
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// Every aligned pair from the CLDR packages installed under `modules`.
function readAlignedPairs(modules) {
  const main = (pkg, locale, file) => readJson(path.join(modules, pkg, 'main', locale, file)).main[locale];
  const both = (pkg, file) => [main(pkg, 'en', file), main(pkg, 'ps', file)];
  const annotations = (locale) =>
    readJson(path.join(modules, 'cldr-annotations-full', 'annotations', locale, 'annotations.json')).annotations;

  return [
    ...localeNamePairs('languages', ...both('cldr-localenames-full', 'languages.json')),
    ...localeNamePairs('territories', ...both('cldr-localenames-full', 'territories.json')),
    ...localeNamePairs('scripts', ...both('cldr-localenames-full', 'scripts.json')),
    ...currencyPairs(...both('cldr-numbers-full', 'currencies.json')),
    ...unitPairs(...both('cldr-units-full', 'units.json')),
    ...calendarPairs(...both('cldr-dates-full', 'ca-gregorian.json')),
    ...dateFieldPairs(...both('cldr-dates-full', 'dateFields.json')),
    ...emojiPairs(annotations('en'), annotations('ps')),
  ];
}

module.exports = {
  alignByKey, localeNamePairs, currencyPairs, unitPairs, calendarPairs, dateFieldPairs, emojiPairs,
  readAlignedPairs,
};
