#!/usr/bin/env python3
"""Copies the Japanese lines of the dialogue table into data/lang/lang_ja.json.

Entries are written as L(k(N), "English", "Japanese") or L("key", "English", "Japanese");
k(N) stands for the key scr_text_slash_scr_text_line_N_0. Keys already in the language file
are replaced with the source's line, so the source stays the one place a line is written.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "game" / "content" / "dialogue"
LANG = ROOT / "data" / "lang" / "lang_ja.json"

STR = r'"((?:[^"\\]|\\.)*)"'
# A text may be split into adjacent literals, as the formatter leaves long lines.
STRS = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'
ENTRY = re.compile(r'\bL\(\s*(?:k\((\d+)\)|' + STR + r')\s*,\s*' + STRS + r',\s*' + STRS + r'\)', re.S)
PIECE = re.compile(STR)


def unescape(s):
    return "".join(json.loads('"' + p + '"') for p in PIECE.findall(s))


def main():
    table = json.loads(LANG.read_text(encoding="utf-8"))
    found = {}
    for f in sorted(SRC.glob("*.cpp")):
        for m in ENTRY.finditer(f.read_text(encoding="utf-8")):
            key = f"scr_text_slash_scr_text_line_{m.group(1)}_0" if m.group(1) else m.group(2)
            ja = unescape(m.group(4))
            if key in found and found[key] != ja:
                sys.exit(f"{f.name}: key {key} has two different lines")
            found[key] = ja
    table.update(found)
    LANG.write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"{len(found)} dialogue lines in {LANG.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
