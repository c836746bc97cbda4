#!/usr/bin/env python3
"""synthetic-wiktionary.py FILE [BYTES]

Writes made-up JSON Lines of about BYTES bytes (default 2,000,000,000)
shaped like kaikki.org's raw dump of the English Wiktionary: one entry a
line, most of them in other languages; English entries carry senses and
translations into many languages, one in twelve of them into Pashto; now
and then a Pashto entry with its inflected forms and a sense that is a
form of another word. For timing varkelo-pack on an input of the real
dump's size without fetching it. The same FILE comes out of every run."""

import json
import random
import sys

SYLLABLES = ["ka", "ber", "lin", "stra", "ge", "mo", "ti", "ver", "un", "zu", "ri", "an", "de", "pel", "dor"]
PASHTO = ["\u06A9\u0648\u0631", "\u0627\u0648\u0628\u0647", "\u069A\u0647", "\u0644\u0645\u0631", "\u0633\u0693\u06CC",
          "\u0645\u0644\u06AB\u0631\u06CC", "\u0647\u0644\u06A9", "\u069A\u0681\u0647"]
LANGUAGES = [("German", "de"), ("French", "fr"), ("Russian", "ru"), ("Finnish", "fi"), ("Latin", "la"),
             ("Dutch", "nl"), ("Spanish", "es"), ("Italian", "it"), ("Polish", "pl"), ("Czech", "cs")]


def word(rng, low, high):
    return "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(low, high)))


def english_entry(rng, headword):
    translations = [{"lang": lang, "code": code, "word": word(rng, 2, 4), "sense": "a thing"}
                    for lang, code in rng.sample(LANGUAGES, rng.randint(3, 10))]
    if rng.randrange(12) == 0:
        translations.append({"lang": "Pashto", "code": "ps", "word": rng.choice(PASHTO), "roman": "x",
                             "sense": "a thing"})
    return {"word": headword, "lang": "English", "lang_code": "en", "pos": "noun",
            "senses": [{"glosses": [" ".join(word(rng, 1, 3) for _ in range(rng.randint(4, 12)))],
                        "categories": ["English nouns"], "id": "en-" + headword}],
            "sounds": [{"ipa": "/" + word(rng, 1, 2) + "/"}], "translations": translations}


def pashto_entry(rng):
    stem = rng.choice(PASHTO) + word(rng, 0, 1)
    return {"word": stem, "lang": "Pashto", "lang_code": "ps", "pos": "noun",
            "forms": [{"form": stem + "\u0648\u0646\u0647", "tags": ["plural"]},
                      {"form": stem + "\u0648\u0646\u0648", "tags": ["oblique", "plural"]}],
            "senses": [{"glosses": [word(rng, 1, 3)]},
                       {"glosses": ["plural of " + stem], "form_of": [{"word": stem}], "tags": ["form-of"]}]}


def other_entry(rng):
    lang, code = rng.choice(LANGUAGES)
    return {"word": word(rng, 1, 4), "lang": lang, "lang_code": code, "pos": "verb",
            "senses": [{"glosses": [" ".join(word(rng, 1, 3) for _ in range(rng.randint(3, 9)))]}]}


def main():
    path = sys.argv[1]
    target = int(sys.argv[2]) if len(sys.argv) > 2 else 2_000_000_000
    rng = random.Random(28)
    written = 0
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        while written < target:
            kind = rng.randrange(10)
            if kind < 3:
                entry = english_entry(rng, word(rng, 1, 4))
            elif kind == 3 and rng.randrange(50) == 0:
                entry = pashto_entry(rng)
            else:
                entry = other_entry(rng)
            line = json.dumps(entry, ensure_ascii=False) + "\n"
            out.write(line)
            written += len(line.encode("utf-8"))


if __name__ == "__main__":
    main()
