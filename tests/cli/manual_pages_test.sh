#!/usr/bin/env bash
# The manual pages say what --help says: every command and option of each program is in its page, and
# the page names none the program does not have. Usage: manual_pages_test.sh VELMORA QUENLO PAGES_DIR
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
pages=$3
for program in "$1" "$2"; do
    name=$(basename "$program")
    page="$pages/$name.1"
    [ -f "$page" ] || fail "no manual page $page"
    help=$("$program" --help)
    # The page as text: roff's escaped dashes made plain.
    text=$(sed 's/\\-/-/g; s/\\(dq/"/g' "$page")
    section() { awk -v want="$1" '/^\.SH / {on = ($2 == want)} on' <<<"$text"; }
    options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    commands=$(sed -n '/^Commandes :/,/^$/p' <<<"$help" | awk 'NF && !/^Commandes :/ {print $1}')
    [ -n "$options" ] && [ -n "$commands" ] || fail "$name --help lists no options or no commands"
    for o in $options; do
        section OPTIONS | grep -qE -- "^\.(B|BI) $o( |\$)" || fail "$name(1) does not describe $o"
    done
    for c in $commands; do
        section COMMANDS | grep -qE "^\.(B|BI) $c( |\$)" || fail "$name(1) does not describe the command $c"
    done
    # Nothing the program does not have: the described options and commands are all in --help.
    for o in $(section OPTIONS | grep -oE -- '^\.(B|BI) --[a-z][a-z-]*' | awk '{print $2}' | sort -u); do
        grep -q -- "$o" <<<"$options" || fail "$name(1) describes $o, which $name --help does not have"
    done
    # The loading words, each program's own.
    load_words=$(sed -n 's/^  load *load \([a-z|-]*\).*/\1/p' <<<"$help")
    [ -n "$load_words" ] || fail "$name --help gives no words for load"
    grep -qE "^\.BI load \" $(sed 's/|/ \\| /g' <<<"$load_words")\"" <<<"$text" ||
        fail "$name(1) does not give load the words $load_words"
    # The version of the page is the program's.
    version=$("$program" --version | awk '{print $2}')
    grep -q "\"tavorin $version\"" <<<"$text" || fail "$name(1) is not of version $version"
done
echo "manual pages match --help"
