#!/usr/bin/python3
"""Real dictionaries from Debian's archive through varkelo-pack and back out
through varkelo-lookup, against readers that owe the import nothing: sdcv
for the StarDict package stardict-czech, and for the FreeDict dictd database
dict-freedict-eng-lat a reader here (the .index by its documented format,
the .dict.dz through dictzip -d).

Every headword is looked up, with a prefix of it and its upper case, so
words that are prefixes of others and case variants are asked too. A third
image holds both dictionaries in one direction, so headwords that both
define are merged across sources. The expected answer is worked out from
the readers' entries by the rules of varkelo-pack(1) and varkelo-lookup(1):

- meaning: the entry's senses (StarDict: the definition's lines; dictd: its
  paragraphs after the headword line, cross-reference braces dropped; in
  both, when two or more lines start with "1." or "2)", those lines start
  senses and lose their numbers), white space collapsed, empty and repeated
  senses dropped, several numbered "1. a; 2. b" (no ";" after a sense that
  ends in . ; : ! ?). A headword defined more than once has its senses in
  the order its definitions stand in the data file, sources in command-line
  order.
- first match: the first headword, in ICU's English collation (entries with
  equal sort keys in the order first met), whose search form begins with the
  word's: case ignored for the letters the lookup folds (Latin to Latin
  Extended-A, Greek, Cyrillic), Latin letters without their diacritics (by
  Unicode's decomposition), typographic quotes and dashes as ASCII.

Neither dictionary repeats a headword of its own, and no two of their
headwords share a sort key: merging is shown by the 170 headwords the two
share, in source order; the tie rule is computed but not put to the test.

Usage: RealDictionaryImportTest.py PACK LOOKUP WORK. Exits 77 (skipped)
when a dictionary, sdcv, dictzip or PyICU is missing.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import unicodedata

SKIPPED = 77
STARDICT = "/usr/share/stardict/dic/czech-cizi"
DICTD = "/usr/share/dictd/freedict-eng-lat"
# A sense number at a line's start and the blank after it: "12. ", " 3) ".
NUMBERED_SENSE = re.compile(r"[ \t\n\r\f\v]*[0-9]{1,3}[.)][ \t\n\r\f\v]")
# A cross reference, {word}: its braces go.
REFERENCE = re.compile(r"\{([^{}\n]*)\}")

try:
    import icu
except ImportError:
    icu = None


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


# --- the image's text rules, from varkelo-pack(1) and docs/import-sources.md ---

def is_space(ch):
    return ch in " \t\n\v\f\r" or (ord(ch) > 0x7F and icu.Char.isUWhiteSpace(ch))


def clean(text):
    """A headword or sense as the image holds it."""
    out, pending = [], False
    for ch in text:
        code = ord(ch)
        if code > 0xFFFF:
            continue
        if is_space(ch):
            pending = bool(out)
            continue
        if code < 0x20 or 0x7F <= code <= 0x9F or 0xFDD0 <= code <= 0xFDEF or code in (0xFFFE, 0xFFFF):
            continue
        if pending:
            out.append(" ")
            pending = False
        out.append(ch)
    return "".join(out)


def number_length(line):
    match = NUMBERED_SENSE.match(line)
    return match.end() if match else 0


def split_numbered(lines):
    return sum(1 for line in lines if number_length(line)) >= 2


def senses_of_lines(text):
    lines = text.split("\n")
    numbered = split_numbered(lines)
    return [line[number_length(line):] if numbered else line for line in lines]


def senses_of_paragraphs(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    numbered = split_numbered(lines)
    senses, paragraph = [], []
    for line in lines:
        number = number_length(line) if numbered else 0
        if not line.strip(" \t\r\f\v") or number:
            senses.append(" ".join(paragraph))
            paragraph = []
        paragraph.append(line[number:])
    senses.append(" ".join(paragraph))
    return senses


def meaning_line(senses):
    kept = []
    for sense in map(clean, senses):
        if sense and sense not in kept:
            kept.append(sense)
    if len(kept) == 1:
        return kept[0]
    line = ""
    for n, sense in enumerate(kept, 1):
        if line:
            line += " " if line[-1] in ".;:!?" else "; "
        line += "%d. %s" % (n, sense)
    return line


def fold(text):
    out = []
    for ch in text:
        code = ord(ch)
        if code < 0x180 or 0x391 <= code <= 0x3AB or 0x400 <= code <= 0x42F:
            lower = ch.lower()
            out.append(lower if len(lower) == 1 else ch)
        else:
            out.append(ch)
    return "".join(out)


# Letters that Unicode does not decompose, as a US keyboard spells them.
LATIN_SPELLED = {"ß": "ss", "æ": "ae", "œ": "oe", "ĳ": "ij", "þ": "th", "ŉ": "'n", "ø": "o", "đ": "d",
                 "ð": "d", "ł": "l", "ħ": "h", "ı": "i", "ĸ": "k", "ŀ": "l", "ŋ": "n", "ŧ": "t", "ſ": "s"}
PUNCTUATION = {"\u00a0": " ", "\u00ab": '"', "\u00bb": '"', "\u2018": "'", "\u2019": "'", "\u201b": "'",
               "\u2032": "'", "\u02bb": "'", "\u02bc": "'", "\u201c": '"', "\u201d": '"', "\u201e": '"',
               "\u201f": '"', "\u2033": '"', "\u2212": "-"}


def search_form(text):
    """What the lookup compares: case folded, Latin diacritics and marks gone."""
    out = []
    for ch in fold(text):
        code = ord(ch)
        lower = ch.lower() if len(ch.lower()) == 1 else ch
        if ch in PUNCTUATION:
            out.append(PUNCTUATION[ch])
        elif 0x2010 <= code <= 0x2015:
            out.append("-")
        elif lower in LATIN_SPELLED and code < 0x250:
            out.append(LATIN_SPELLED[lower])
        elif 0xC0 <= code < 0x250 and code not in (0xD7, 0xF7):
            base = unicodedata.normalize("NFD", ch)[0]
            out.append(base.lower() if base.isascii() and base.isalpha() else ch)
        elif code == 0xAD or 0x300 <= code <= 0x36F or 0x200B <= code <= 0x200F or 0x202A <= code <= 0x202E \
                or 0x2066 <= code <= 0x2069 or code == 0xFEFF:
            continue
        else:
            out.append(ch)
    return "".join(out)


# --- independent readers -----------------------------------------------------

def stardict_entries(work):
    """(headword, senses, place in .dict) for each .idx record, definitions from sdcv."""
    with open(STARDICT + ".idx", "rb") as idx:
        data = idx.read()
    records, at = [], 0
    while at < len(data):
        end = data.index(b"\0", at)
        records.append((data[at:end].decode(), int.from_bytes(data[end + 1:end + 5], "big")))
        at = end + 9
    # sdcv sees this dictionary alone, and keeps its cache out of the system.
    folder = os.path.join(work, "stardict")
    os.makedirs(folder)
    for suffix in (".ifo", ".idx", ".dict.dz"):
        os.symlink(STARDICT + suffix, os.path.join(folder, os.path.basename(STARDICT) + suffix))
    words = sorted({word for word, _ in records})
    run = subprocess.run(["sdcv", "-n", "-e", "-j", "-x", "--data-dir", folder, "--"] + words,
                         capture_output=True, env=dict(os.environ, HOME=work, LC_ALL="C.UTF-8"), check=True)
    answers = run.stdout.decode().splitlines()
    assert len(answers) == len(words), "sdcv gave %d answers for %d words" % (len(answers), len(words))
    definitions = {}
    for word, answer in zip(words, answers):
        definitions[word] = [found["definition"] for found in json.loads(answer) if found["word"] == word]
    entries = []
    for word, offset in records:
        # sdcv shows a word's several definitions in .idx order; they are taken in turn.
        definition = definitions[word].pop(0)
        entries.append((word, senses_of_lines(definition), offset))
    return entries


def base64_number(digits):
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    value = 0
    for digit in digits:
        value = value * 64 + alphabet.index(digit)
    return value


def index_form(headword):
    """dictfmt's fold of an index word: lower case, letters and digits."""
    kept = []
    for ch in headword:
        code = ord(ch)
        if (code < 0x80 and not ch.isalnum()) or 0xA0 <= code <= 0xBF or 0x2000 <= code <= 0x206F:
            continue
        kept.append(fold(ch))
    return "".join(kept)


def dictd_entries():
    """(headword, senses, place in .dict) for each index line but the database's own."""
    data = subprocess.run(["dictzip", "-d", "-c", DICTD + ".dict.dz"], capture_output=True, check=True).stdout
    entries = []
    with open(DICTD + ".index", encoding="utf-8") as index:
        for line in index:
            word, offset, length = line.rstrip("\n").split("\t")[:3]
            if word.startswith(("00database", "00-database")):
                continue
            offset, length = base64_number(offset), base64_number(length)
            definition = data[offset:offset + length].decode()
            first, _, body = definition.partition("\n")
            # The definition's first line spells the headword that the index folds.
            for mark in (" /", " <", " ["):
                first = first.split(mark)[0]
            written = clean(first)
            headword = written if written and index_form(written) == index_form(word) else word
            entries.append((headword, senses_of_paragraphs(REFERENCE.sub(r"\1", body)), offset))
    return entries


# --- the check ---------------------------------------------------------------

def expected_image(sources):
    """Headwords in stored order, and each one's meaning line."""
    senses, first_met = {}, {}
    for entries in sources:
        for headword, entry_senses, offset in sorted(entries, key=lambda entry: entry[2]):
            headword = clean(headword)
            if not headword or not any(clean(sense) for sense in entry_senses):
                continue
            first_met.setdefault(headword, len(first_met))
            senses.setdefault(headword, []).extend(entry_senses)
    collator = icu.Collator.createInstance(icu.Locale("en"))
    order = sorted(first_met, key=lambda headword: (collator.getSortKey(headword), first_met[headword]))
    return order, {headword: meaning_line(senses[headword]) for headword in order}


def check(name, pack, lookup, work, sources, arguments):
    image = os.path.join(work, name + ".vkd")
    run = subprocess.run([pack] + arguments + ["-o", image], capture_output=True, encoding="utf-8")
    if run.returncode != 0:
        return ["%s: varkelo-pack failed (%d): %s%s" % (name, run.returncode, run.stdout, run.stderr)]
    order, meanings = expected_image(sources)
    faults = []
    summary = "%d English and 0 Pashto headwords in %s" % (len(order), image)
    if summary not in run.stdout:
        faults.append("%s: expected \"%s\" in the report: %s" % (name, summary, run.stdout))

    # The first headword in stored order for each beginning of a search form.
    first = {}
    for headword in order:
        folded = search_form(headword)
        for end in range(1, len(folded) + 1):
            first.setdefault(folded[:end], headword)
    queries = []
    for rank, headword in enumerate(order):
        queries.append(headword)
        if rank % 3 == 0:
            queries.append(headword.upper())
        if rank % 3 == 1 and len(headword) > 2:
            queries.append(headword[:len(headword) // 2].rstrip() or headword)
    run = subprocess.run([lookup, "--dictionary", image], input="\n".join(queries) + "\n",
                         capture_output=True, encoding="utf-8")
    answers = run.stdout.split("\n")[:-1]
    if run.returncode != 0 or len(answers) != len(queries):
        return faults + ["%s: varkelo-lookup gave status %d and %d answers for %d words: %s" %
                         (name, run.returncode, len(answers), len(queries), run.stderr[:2000])]
    wrong = elsewhere = 0
    for query, answer in zip(queries, answers):
        headword = first[search_form(query)]
        elsewhere += headword != query
        expected = headword + "\t" + meanings[headword]
        if answer != expected:
            wrong += 1
            if wrong <= 10:
                faults.append("%s: \"%s\" gave\n    %s\n  expected\n    %s" % (name, query, answer, expected))
    if wrong:
        faults.append("%s: %d of %d lookups differ" % (name, wrong, len(queries)))
    print("%s: %d headwords, %d lookups checked, %d of them finding another spelling or a longer word" %
          (name, len(order), len(queries), elsewhere))
    return faults


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: RealDictionaryImportTest.py PACK LOOKUP WORK")
    pack, lookup, work = sys.argv[1:]
    for path in (STARDICT + ".ifo", DICTD + ".index"):
        if not os.path.exists(path):
            skip("needs stardict-czech and dict-freedict-eng-lat (" + path + ")")
    for program in ("sdcv", "dictzip"):
        if not shutil.which(program):
            skip("needs " + program)
    if icu is None:
        skip("needs python3-icu")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    stardict, dictd = stardict_entries(work), dictd_entries()
    faults = check("stardict", pack, lookup, work, [stardict], ["--english-pashto", STARDICT + ".ifo"])
    faults += check("dictd", pack, lookup, work, [dictd], ["--english-pashto", DICTD + ".index"])
    faults += check("both", pack, lookup, work, [stardict, dictd],
                    ["--english-pashto", STARDICT + ".ifo", DICTD + ".index"])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
