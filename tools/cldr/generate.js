#!/usr/bin/env node
'use strict';

// node generate.js [--modules DIR] [--out DIR]
//
// Writes Varkelo's four word lists, the CLDR licence and a provenance note
// from the CLDR packages that package-lock.json pins (installed by `npm ci`
// into DIR, ./node_modules by default) into the data folder (../../data by
// default). The output depends on nothing but those packages, so running it
// again gives the same bytes. Nothing is written unless everything was read.

const fs = require('fs');
const path = require('path');

const { readAlignedPairs } = require('./lib/cldrPairs');
const { rejectionOf, buildWordLists, serialise } = require('./lib/wordLists');
const { provenanceNote } = require('./lib/provenance');

const PACKAGES = ['cldr-localenames-full', 'cldr-numbers-full', 'cldr-units-full', 'cldr-dates-full',
                  'cldr-annotations-full'];
const LISTS = ['eword', 'pmean', 'pword', 'emean'];

function parseArguments(argv) {
  const options = { modules: path.join(__dirname, 'node_modules'), out: path.join(__dirname, '..', '..', 'data') };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!(name in options) || i + 1 >= argv.length)
      throw new Error(`usage: node generate.js [--modules DIR] [--out DIR] (at "${argv[i]}")`);
    options[name] = path.resolve(argv[i + 1]);
  }
  return options;
}

function packageVersion(modules, name) {
  return JSON.parse(fs.readFileSync(path.join(modules, name, 'package.json'), 'utf8')).version;
}

// Every file goes to a temporary name first; the renames come only after
// all of them are written.
function writeAll(folder, files) {
  fs.mkdirSync(folder, { recursive: true });
  const names = Object.keys(files);
  for (const name of names)
    fs.writeFileSync(path.join(folder, name + '.tmp'), files[name]);
  for (const name of names)
    fs.renameSync(path.join(folder, name + '.tmp'), path.join(folder, name));
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const versions = Object.fromEntries(PACKAGES.map((name) => [name, packageVersion(options.modules, name)]));
  const licence = fs.readFileSync(path.join(options.modules, 'cldr-core', 'LICENSE'));

  const accepted = [];
  const pairsByCategory = new Map();
  for (const pair of readAlignedPairs(options.modules)) {
    const tally = pairsByCategory.get(pair.category) || { aligned: 0, kept: 0 };
    ++tally.aligned;
    if (rejectionOf(pair) === null) {
      accepted.push(pair);
      ++tally.kept;
    }
    pairsByCategory.set(pair.category, tally);
  }
  const lists = buildWordLists(accepted);

  const files = Object.fromEntries(LISTS.map((name) => [name, serialise(lists[name])]));
  files['LICENSE-CLDR'] = licence;
  files['README.md'] = provenanceNote({ versions, pairsByCategory, lists });
  writeAll(options.out, files);

  for (const name of LISTS)
    console.log(`${name}: ${lists[name].length} entries`);
  console.log(`written to ${options.out}`);
}

try {
  main();
} catch (error) {
  console.error(`generate.js: ${error.message}`);
  process.exit(1);
}
