#!/usr/bin/env bash
# The catalogue of the words the game shows (assets/locale/): every English phrase the code
# marks (tr, trf, trn, trnf, trc, phrase, phraseKey: engine/Language.h), every label of the
# scenes (tools/scene_texts.py) and every phrase of the browser page's own (phrase(...) in web/;
# the page gets them through web/words.py) is a msgid of quarvelin.pot; en.po and vi.po translate
# it.
#
#   tools/texts.sh           writes quarvelin.pot anew, brings vi.po in step with it (msgmerge:
#                            a new phrase comes in untranslated) and writes en.po (msgen)
#   tools/texts.sh --check   fails unless every phrase of the code and the scenes has its English
#                            and Vietnamese text, none fuzzy, and msgfmt --check passes each file
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8
locale=assets/locale
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git ls-files --cached --others --exclude-standard -- 'engine/*.cpp' 'battle/*.cpp' 'battle/*.h' 'economy/*.cpp' 'economy/*.h' 'shell/*.cpp' \
    'shell/*.h' 'services/*.cpp' 'services/*.h' 'puzzle/*.cpp' 'puzzle/*.h' 'app/*.cpp' \
    'app/*.h' 'sandbox/*.cpp' | sort >"$work/sources"
xgettext --language=C++ --from-code=UTF-8 --add-location=file --no-wrap \
    --keyword= --keyword=tr --keyword=trf --keyword=trn:1,2 --keyword=trnf:1,2 --keyword=trc:1c,2 \
    --keyword=phrase --keyword=phraseKey --files-from="$work/sources" -o "$work/code.pot"
python3 tools/scene_texts.py >"$work/scenes.pot"
# The page's own words (web/: its notices, the loading line, the upright hint), marked phrase(...)
# in web/pre.js and in web/shell.html's scripts (the rest of the page blanked, so the lines stay).
mkdir -p "$work/page/web"
cp web/pre.js "$work/page/web/pre.js"
awk '/<script>/ { on = 1; print ""; next } /<\/script>/ { on = 0 } { print on ? $0 : "" }' \
    web/shell.html >"$work/page/web/shell.html"
(cd "$work/page" && xgettext --language=JavaScript --from-code=UTF-8 --add-location=file --no-wrap \
    --keyword= --keyword=phrase web/shell.html web/pre.js -o "$work/page.pot")
# The element names are looked up by a variable (economy::texts::elementName).
cat >"$work/elements.pot" <<'POT'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

POT
for e in Steel Wood Water Fire Earth; do
    printf '#: economy/CollectionTexts.h\nmsgctxt "element"\nmsgid "%s"\nmsgstr ""\n\n' "$e" \
        >>"$work/elements.pot"
done
{
    echo '# The words Quarvelin shows, as English phrases: written by tools/texts.sh.'
    echo 'msgid ""'
    echo 'msgstr ""'
    echo '"Project-Id-Version: Quarvelin\n"'
    echo '"MIME-Version: 1.0\n"'
    echo '"Content-Type: text/plain; charset=UTF-8\n"'
    echo '"Content-Transfer-Encoding: 8bit\n"'
    echo '"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\n"'
    echo
    msgcat --use-first --sort-output --no-wrap --add-location=file "$work/code.pot" "$work/scenes.pot" \
        "$work/page.pot" "$work/elements.pot" | sed '1,/^$/d'
} >"$work/quarvelin.pot"

if [ "${1:-}" = --check ]; then
    status=0
    for po in "$locale/en.po" "$locale/vi.po"; do
        msgfmt --check --statistics -o /dev/null "$po" || status=1
        # Every phrase of the template has its translation, none of them fuzzy.
        msgcmp --use-untranslated "$po" "$work/quarvelin.pot" || status=1
        untranslated=$(msgattrib --untranslated --only-fuzzy "$po" | grep -c '^msgid' || true)
        missing=$(msgattrib --untranslated "$po" | grep -c '^msgid' || true)
        if [ "$missing" -gt 1 ] || [ "$untranslated" -gt 0 ]; then
            echo "$po: phrases without a translation:"
            msgattrib --untranslated --no-wrap "$po" | grep '^msgid' | tail -n +2 | head -20
            status=1
        fi
    done
    exit $status
fi

cp "$work/quarvelin.pot" "$locale/quarvelin.pot"
msgmerge --quiet --update --no-fuzzy-matching --backup=none --sort-output --no-wrap \
    "$locale/vi.po" "$locale/quarvelin.pot"
msgattrib --no-obsolete --no-wrap --sort-output -o "$locale/vi.po" "$locale/vi.po"
{
    echo '# The words Quarvelin shows, in English: written by tools/texts.sh from quarvelin.pot.'
    echo 'msgid ""'
    echo 'msgstr ""'
    echo '"Project-Id-Version: Quarvelin\n"'
    echo '"Language: en\n"'
    echo '"Language-Team: Quarvelin\n"'
    echo '"Last-Translator: Quarvelin\n"'
    echo '"PO-Revision-Date: 2027-01-02 00:00+0000\n"'
    echo '"MIME-Version: 1.0\n"'
    echo '"Content-Type: text/plain; charset=UTF-8\n"'
    echo '"Content-Transfer-Encoding: 8bit\n"'
    echo '"Plural-Forms: nplurals=2; plural=(n != 1);\n"'
    echo
    msgen --no-wrap "$locale/quarvelin.pot" | sed '1,/^$/d'
} >"$locale/en.po"
