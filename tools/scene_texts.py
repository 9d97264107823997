#!/usr/bin/env python3
"""Writes the words the scenes show (every Text's "text" and TextInput's "placeholder" with a
letter in it, under assets/scenes/) as a gettext template, for msgcat with what xgettext finds
in the code: tools/texts.sh."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def quoted(s):
    out = s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + out + '"'


def walk(node, found, where):
    if isinstance(node, dict):
        if node.get("type") == "Text" and isinstance(node.get("text"), str):
            found.setdefault(node["text"], []).append(where)
        if node.get("type") == "TextInput" and isinstance(node.get("placeholder"), str):
            found.setdefault(node["placeholder"], []).append(where)
        # The home screen's page titles, shown by top_text_homescene.
        if node.get("type") == "top_text_homescene" and isinstance(node.get("pageTitles"), list):
            for title in node["pageTitles"]:
                found.setdefault(title, []).append(where)
        for value in node.values():
            walk(value, found, where)
    elif isinstance(node, list):
        for value in node:
            walk(value, found, where)


def main():
    found = {}
    for path in sorted((ROOT / "assets" / "scenes").glob("*.json")):
        walk(json.loads(path.read_text(encoding="utf-8")), found,
             path.relative_to(ROOT).as_posix())
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text in sorted(found):
        if not any(c.isalpha() for c in text):
            continue
        out.append("#: " + " ".join(sorted(set(found[text]))))
        if "%" in text:
            out.append("#, no-c-format")
        out.append("msgid " + quoted(text))
        out.append('msgstr ""')
        out.append("")
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
