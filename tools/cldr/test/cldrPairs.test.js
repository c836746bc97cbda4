'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');

const cldr = require('../lib/cldrPairs');

const texts = (pairs) => pairs.map((p) => `${p.key}=${p.english}|${p.pashto}`);

test('only keys that both locales name make pairs', () => {
  const english = { en: 'English', fr: 'French', 'GB-alt-short': 'UK' };
  const pashto = { en: 'انګليسي', de: 'الماني', 'GB-alt-short': 'انګلستان' };
  assert.deepEqual(texts(cldr.alignByKey('languages', english, pashto)),
                   ['en=English|انګليسي', 'GB-alt-short=UK|انګلستان']);
});

test('units give their long name and nothing for prefixes without one', () => {
  const units = (long) => ({ units: { long, short: { 'length-meter': { displayName: 'm' } } } });
  const pairs = cldr.unitPairs(
    units({ 'length-meter': { displayName: 'meters' }, '10p-2': { unitPrefixPattern: 'centi{0}' } }),
    units({ 'length-meter': { displayName: 'متره' }, '10p-2': { unitPrefixPattern: 'سانتي {0}' } }));
  assert.deepEqual(texts(pairs), ['length-meter=meters|متره']);
});

test('date fields give their own names, not the short or narrow forms', () => {
  const fields = (year, short) => ({ dates: { fields: { year: { displayName: year }, 'year-short': { displayName: short } } } });
  assert.deepEqual(texts(cldr.dateFieldPairs(fields('year', 'yr.'), fields('کال', 'ک'))), ['year=year|کال']);
});

test('months and weekdays come from both the formatting and the stand-alone wide names', () => {
  const calendar = (format, standAlone, day) => ({ dates: { calendars: { gregorian: {
    months: { format: { wide: { 2: format }, abbreviated: { 2: 'x' } }, 'stand-alone': { wide: { 2: standAlone } } },
    days: { format: { wide: { sun: day } }, 'stand-alone': { wide: { sun: day } } },
  } } } });
  const pairs = cldr.calendarPairs(calendar('February', 'February', 'Sunday'), calendar('فبروري', 'فېبروري', 'يونۍ'));
  assert.deepEqual(texts(pairs), ['2=February|فبروري', '2=February|فېبروري', 'sun=Sunday|يونۍ', 'sun=Sunday|يونۍ']);
});

test('emoji give their spoken name; skin-tone modifiers and keyword-only entries give nothing', () => {
  const english = {
    annotations: {
      '😉': { default: ['face', 'wink'], tts: ['winking face'] },
      '🏻': { default: ['skin tone'], tts: ['light skin tone'] },
      '⋂': { default: ['intersection'] },
    },
  };
  const pashto = {
    annotations: {
      '😉': { default: ['مخ'], tts: ['سترګه وهونکی مخ'] },
      '🏻': { default: ['رنګ'], tts: ['روښانه رنګ'] },
      '⋂': { default: ['تقاطع'] },
    },
  };
  assert.deepEqual(texts(cldr.emojiPairs(english, pashto)), ['😉=winking face|سترګه وهونکی مخ']);
});
