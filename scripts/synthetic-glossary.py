#!/usr/bin/env python3
"""synthetic-glossary.py FILE [BYTES]

Writes a made-up tab-separated glossary of about BYTES bytes (default
80,000,000: the uncompressed size of the largest FreeDict database in
Debian) shaped like one: about 190 bytes a line, one line in five
repeating an earlier headword (so merging has work), a third of the
headwords of several words, and meanings of several comma-separated words with some
non-ASCII letters. The same FILE comes out of every run."""

import random
import sys

SYLLABLES = ["ka", "ber", "lin", "stra", "ge", "mo", "ti", "ver", "schaf", "un", "zu", "ri", "an", "de",
             "sch\u00f6n", "gr\u00fc", "ma\u00df", "\u00e4u", "pel", "dor"]


def word(rng, low, high):
    return "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(low, high)))


def main():
    path = sys.argv[1]
    target = int(sys.argv[2]) if len(sys.argv) > 2 else 80_000_000
    rng = random.Random(24)
    written = 0
    seen = []
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("# made-up glossary for timing varkelo-pack\n")
        while written < target:
            if seen and rng.random() < 1 / 5:
                headword = rng.choice(seen)
            else:
                headword = " ".join(word(rng, 3, 5) for _ in range(rng.choice((1, 1, 2, 3))))
                if rng.random() < 0.2:
                    headword = headword.capitalize()
                seen.append(headword)
            meaning = ", ".join(word(rng, 2, 5) for _ in range(rng.randint(8, 22)))
            line = f"{headword}\t{meaning}\n"
            out.write(line)
            written += len(line.encode("utf-8"))


if __name__ == "__main__":
    main()
