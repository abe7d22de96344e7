#!/bin/bash
# The manual pages read with man -l without warnings, and qvreplay.1 names every key name that
# qvreplay takes (as its --help lists them from the code). Skipped (77) without man.
# Usage: manual_pages.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$(cd "$1" && pwd) || exit 1
SOURCE_DIR=$(cd "$2" && pwd) || exit 1
work=$(mktemp -d -t qv-man.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v man >/dev/null || { echo "SKIP: man is not installed"; exit 77; }

for page in quorvent qvreplay; do
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$SOURCE_DIR/man/$page.1" 2>"$work/$page.err")
    [ -s "$work/$page.err" ] && fail "man -l $page.1: $(cat "$work/$page.err")"
    grep -q "^NAME" <<<"$text" || fail "$page.1 has no NAME section"
    declare "text_$page=$text"
done
for word in QV21AOV1 QV21CROS QV21REG qvent.ini QVMENU.INI pass.qvx QV_GRAPHICS NO_COLOR "EXIT STATUS"; do
    grep -qF -- "$word" <<<"$text_quorvent" || fail "quorvent.1 does not name $word"
done

names=$("$BUILD_DIR/apps/qvreplay" --help | sed -n '/^Key names:/,/one character/p' | sed 's/^Key names://; s/, or one character\.//' | tr ',' '\n' | tr -d ' ')
[ "$(wc -l <<<"$names")" -ge 20 ] || fail "qvreplay --help lists too few key names: $names"
keys=$(sed -n '/^KEY NAMES/,/^EXIT STATUS/p' <<<"$text_qvreplay")
for name in $names; do
    grep -qw -- "$name" <<<"$keys" || fail "qvreplay.1 does not list the key name $name"
done
echo "PASS"
