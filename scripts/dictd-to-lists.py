#!/usr/bin/env python3
"""dictd-to-lists.py INDEX DICT OUTPUT_DIR

Turns a dictd database (.index with .dict or .dict.dz) into a folder of the
four word lists that varkelo-pack reads, so that the program can be timed
with a real dictionary of that size. Each headword's definition becomes one
meaning line: the headword line is dropped and whitespace collapsed. The
Pashto pair repeats the English one, so both lists are at full size. The
database's own 00database entries are skipped; characters the word lists
refuse (controls, beyond the BMP) are replaced by a space."""

import base64
import gzip
import os
import re
import sys

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
REFUSED = re.compile("[\x00-\x1f\x7f-\x9f\ufdd0-\ufdef\ufffe\uffff\U00010000-\U0010ffff]")
LONGEST = 65536


def number(text):
    value = 0
    for c in text:
        value = value * 64 + B64.index(c)
    return value


def clean(text):
    text = " ".join(REFUSED.sub(" ", text).split())
    while len(text.encode("utf-8")) > LONGEST:
        text = text[: len(text) * 9 // 10]
    return text


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: dictd-to-lists.py INDEX DICT OUTPUT_DIR")
    index, data, output = sys.argv[1:]
    opener = gzip.open if data.endswith(".dz") else open
    with opener(data, "rb") as handle:
        body = handle.read()
    headwords, meanings = [], []
    with open(index, encoding="utf-8") as handle:
        for number_, line in enumerate(handle, 1):
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3:
                sys.exit(f"{index}:{number_}: not headword, offset and length")
            if fields[0].startswith("00database") or fields[0].startswith("00-database"):
                continue
            start, length = number(fields[1]), number(fields[2])
            text = body[start : start + length].decode("utf-8", "replace")
            lines = text.split("\n")[1:]
            headword, meaning = clean(fields[0]), clean(" ".join(lines))
            if headword:
                headwords.append(headword)
                meanings.append(meaning)
    os.makedirs(output, exist_ok=True)
    for name, entries in (("eword", headwords), ("pmean", meanings), ("pword", headwords), ("emean", meanings)):
        with open(os.path.join(output, name), "w", encoding="utf-8", newline="\n") as handle:
            handle.write("".join(entry + "\n" for entry in entries))
    print(f"{len(headwords)} headwords in {output}")


if __name__ == "__main__":
    main()
