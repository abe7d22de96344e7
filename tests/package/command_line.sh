#!/bin/bash
# The command-line conventions of every command: --help and --version print and exit 0 without a
# terminal and without a byte for one, any other argument of one of the three programs is a usage error,
# and a program started without a terminal says so in one sentence; both with status 2.
# Usage: command_line.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$(cd "$1" && pwd) || exit 1
apps="$BUILD_DIR/apps"
work=$(mktemp -d -t qv-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
version=$(sed -n 's/^project(quorvent VERSION \([0-9.]*\).*/\1/p' "$2/CMakeLists.txt")

# run COMMAND...: without a controlling terminal, output in $work/out and $work/err, status in $status.
run() {
    setsid -w "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
}

for command in QV21AOV1 QV21CROS QV21REG quorvent qvreplay hypview; do
    run "$apps/$command" --help
    [ $status -eq 0 ] || fail "$command --help: status $status"
    head -n 1 "$work/out" | grep -q "^Usage: $command " || fail "$command --help: no usage line"
    grep -q -e 'Exit status' "$work/out" || fail "$command --help: no exit statuses"
    [ -s "$work/err" ] && fail "$command --help wrote to standard error"
    LC_ALL=C grep -q $'\e' "$work/out" && fail "$command --help wrote a terminal sequence"

    run "$apps/$command" --version
    [ $status -eq 0 ] || fail "$command --version: status $status"
    [ "$(cat "$work/out")" = "$command (QUORVENT $version)" ] || fail "$command --version: $(cat "$work/out")"
done

for command in QV21AOV1 QV21CROS QV21REG; do
    run "$apps/$command" --help
    for word in QV_GRAPHICS NO_COLOR qvent.ini QVMENU.INI; do
        grep -q "$word" "$work/out" || fail "$command --help does not name $word"
    done
    for arguments in "-x" "HOUSES" "--help-me" "--version extra" "--help --version"; do
        # shellcheck disable=SC2086
        run "$apps/$command" $arguments
        [ $status -eq 2 ] || fail "$command $arguments: status $status, not 2"
        grep -q "unknown argument" "$work/err" || fail "$command $arguments: $(cat "$work/err")"
    done
    run "$apps/$command"
    [ $status -eq 2 ] || fail "$command without a terminal: status $status, not 2"
    [ "$(cat "$work/err")" = "$command needs a terminal; for scripted runs use qvreplay" ] ||
        fail "$command without a terminal: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$command without a terminal wrote to standard output"
done

run "$apps/quorvent" QV21XYZ
[ $status -eq 2 ] || fail "quorvent QV21XYZ: status $status"
run "$apps/quorvent" qv21cros
[ $status -eq 2 ] && grep -q "needs a terminal" "$work/err" || fail "quorvent qv21cros without a terminal: $(cat "$work/err")"
run "$apps/hypview"
[ $status -eq 2 ] && grep -q "hypview needs a terminal" "$work/err" || fail "hypview without a terminal: $(cat "$work/err")"
run "$apps/qvreplay" --bogus QV21AOV1
[ $status -eq 2 ] || fail "qvreplay --bogus: status $status"
echo "PASS"
