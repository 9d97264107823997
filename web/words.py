#!/usr/bin/env python3
"""Writes the page's own words (web/shell.html, web/pre.js) as words.js, from the game's catalogues.

    python3 web/words.py assets/locale build/web/page/words.js

The page's phrases are entries of assets/locale/*.po like every other phrase of the game (written
by tools/texts.sh, checked by its --check): here the entries of each language whose references
name a file of web/ are picked out, so that the page can show them before the game and its data
have loaded. English is the phrase itself; an empty or fuzzy translation is left out, and the page
then shows the English.
"""
import json
import os
import re
import sys

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(text, where):
    """The value of one C string literal of a PO file ("..." with C escapes)."""
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError(f"{where}: a string in quotes expected")
    out, body, i = [], text[1:-1], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            raise ValueError(f"{where}: a quote inside a string")
        if c != "\\":
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
            raise ValueError(f"{where}: an unknown escape")
        out.append(ESCAPES[body[i + 1]])
        i += 2
    return "".join(out)


def entries(path):
    """Each entry of a PO file as a dict: refs, flags, msgctxt, msgid, msgid_plural, msgstr."""
    found = []
    entry, field = {"refs": [], "flags": []}, None

    def finish():
        nonlocal entry, field
        if "msgid" in entry:
            found.append(entry)
        entry, field = {"refs": [], "flags": []}, None

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line, where = raw.strip(), f"{path}:{number}"
            if not line:
                finish()
            elif line.startswith("#~"):
                continue  # an obsolete entry
            elif line.startswith("#"):
                if field is not None:
                    finish()  # the next entry's comments, with no blank line between
                if line.startswith("#:"):
                    entry["refs"] += line[2:].split()
                elif line.startswith("#,"):
                    entry["flags"] += [flag.strip() for flag in line[2:].split(",")]
            elif line.startswith('"'):
                if field is None:
                    raise ValueError(f"{where}: a string outside an entry")
                entry[field] += unquote(line, where)
            else:
                m = re.match(r"(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(.*)$", line)
                if not m:
                    raise ValueError(f"{where}: not a line of a PO file")
                if m.group(1) in ("msgctxt", "msgid") and "msgid" in entry:
                    finish()
                field = m.group(1)
                entry[field] = unquote(m.group(2), where)
    finish()
    return found


def page_words(path):
    """The translations of the page's phrases in one PO file: {english: text}."""
    words = {}
    for e in entries(path):
        if not e["msgid"] or "msgctxt" in e or "msgid_plural" in e or "fuzzy" in e["flags"]:
            continue
        if not any(r.split(":")[0].startswith("web/") for r in e["refs"]):
            continue
        if e.get("msgstr"):
            words[e["msgid"]] = e["msgstr"]
    return words


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: words.py LOCALE_FOLDER OUTPUT_FILE")
    folder, output = sys.argv[1], sys.argv[2]
    languages = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".po"):
            languages[name[:-3]] = page_words(os.path.join(folder, name))
    if "en" not in languages:
        sys.exit(f"{folder}: no en.po")
    text = (
        "// The page's own words in every language of the game's catalogues (assets/locale):\n"
        "// written by web/words.py when the page is built.\n"
        "window.qvPageWords = " + json.dumps(languages, ensure_ascii=False, sort_keys=True, indent=1) + ";\n"
    )
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
