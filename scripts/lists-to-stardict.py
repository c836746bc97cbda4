#!/usr/bin/env python3
"""lists-to-stardict.py LISTS_DIR OUTPUT_DIR

Turns the English-to-Pashto pair of a folder of word lists (eword and
pmean) into a StarDict dictionary (.ifo, .idx, .dict) in OUTPUT_DIR, so
that other dictionary programs can be timed on the same data. Every entry
becomes one article, duplicates included; the index is sorted the way
StarDict readers expect (ASCII case folded, then byte order)."""

import os
import struct
import sys


def read_list(path):
    with open(path, encoding="utf-8", newline="\n") as handle:
        text = handle.read()
    if text.endswith("\n"):
        text = text[:-1]
    return text.split("\n") if text else []


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: lists-to-stardict.py LISTS_DIR OUTPUT_DIR")
    lists, output = sys.argv[1], sys.argv[2]
    headwords = read_list(os.path.join(lists, "eword"))
    meanings = read_list(os.path.join(lists, "pmean"))
    if len(headwords) != len(meanings):
        sys.exit(f"{lists}: eword has {len(headwords)} entries but pmean {len(meanings)}")

    articles = bytearray()
    index = []
    for word, meaning in zip(headwords, meanings):
        key = word.encode("utf-8")
        data = meaning.encode("utf-8")
        if not key or b"\0" in key:
            continue
        index.append((key.lower(), key, len(articles), len(data)))
        articles += data
    index.sort(key=lambda item: (item[0], item[1]))
    idx = b"".join(key + b"\0" + struct.pack(">II", offset, size) for _, key, offset, size in index)

    os.makedirs(output, exist_ok=True)
    name = os.path.join(output, "varkelo-en-ps")
    with open(name + ".dict", "wb") as handle:
        handle.write(articles)
    with open(name + ".idx", "wb") as handle:
        handle.write(idx)
    with open(name + ".ifo", "w", encoding="utf-8", newline="\n") as handle:
        handle.write("StarDict's dict ifo file\nversion=2.4.2\n"
                     f"wordcount={len(index)}\nidxfilesize={len(idx)}\n"
                     "bookname=Varkelo English-Pashto\nsametypesequence=m\n")


if __name__ == "__main__":
    main()
