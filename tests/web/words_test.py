"""web/words.py: which entries of a catalogue the page gets, and how their strings are read.

    python3 -m unittest discover -s tests/web -p 'words_test.py'
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "web"))
import words  # noqa: E402

HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'


class PageWords(unittest.TestCase):
    def page_words(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".po", delete=False, encoding="utf-8") as f:
            f.write(HEADER + text)
        try:
            return words.page_words(f.name)
        finally:
            os.remove(f.name)

    def test_only_the_pages_translated_phrases_are_picked(self):
        cases = [
            ("the page's own", '#: web/pre.js\nmsgid "Play here"\nmsgstr "Chơi ở đây"\n', {"Play here": "Chơi ở đây"}),
            ("the game's only", '#: shell/Home.cpp\nmsgid "Play"\nmsgstr "Chơi"\n', {}),
            ("shared with the game", '#: shell/Home.cpp web/shell.html\nmsgid "OK"\nmsgstr "Được"\n', {"OK": "Được"}),
            ("fuzzy: English instead", '#: web/pre.js\n#, fuzzy\nmsgid "Play here"\nmsgstr "Chơi"\n', {}),
            ("not translated", '#: web/pre.js\nmsgid "Play here"\nmsgstr ""\n', {}),
            ("with a context", '#: web/pre.js\nmsgctxt "x"\nmsgid "Play here"\nmsgstr "Chơi ở đây"\n', {}),
            ("obsolete", '#~ msgid "Play here"\n#~ msgstr "Chơi ở đây"\n', {}),
            ("plural forms", '#: web/pre.js\nmsgid "%d tab"\nmsgid_plural "%d tabs"\nmsgstr[0] "%d thẻ"\n', {}),
            ("continued lines and escapes",
             '#: web/pre.js\n#, javascript-format\nmsgid ""\n"Say \\"%s\\"\\n"\n"twice"\nmsgstr "Nói \\"%s\\"\\n"\n"hai lần"\n',
             {'Say "%s"\ntwice': 'Nói "%s"\nhai lần'}),
        ]
        for what, entry, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.page_words(entry), expected)

    def test_entries_without_a_blank_line_between_are_apart(self):
        text = ('#: web/pre.js\nmsgid "A"\nmsgstr "a"\n#: web/pre.js\nmsgid "B"\nmsgstr "b"\n'
                'msgid "C"\nmsgstr "c"\n')
        self.assertEqual(self.page_words(text), {"A": "a", "B": "b"})

    def test_a_damaged_file_is_refused_with_its_line(self):
        for what, text, line in [("a string outside an entry", '"stray"\n', 5),
                                 ("an unknown escape", '#: web/pre.js\nmsgid "a\\q"\nmsgstr "b"\n', 6),
                                 ("no quotes", '#: web/pre.js\nmsgid "a"\nmsgstr b\n', 7)]:
            with self.subTest(what), self.assertRaisesRegex(ValueError, rf"\.po:{line}: "):
                self.page_words(text)


if __name__ == "__main__":
    unittest.main()
