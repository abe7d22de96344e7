#!/bin/bash
# The Debian package: built by cpack from the install rules, its dependencies declared, and the
# programs run from it unpacked into a temporary root (the version, and a scripted run with a
# switch of program in a folder set up from the packaged data).
# Usage: debian_package.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$(cd "$1" && pwd) || exit 1
SOURCE_DIR=$(cd "$2" && pwd) || exit 1
work=$(mktemp -d -t qv-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD_DIR" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/out/quorvent_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package built"

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q 'libpng' <<<"$depends" || fail "Depends lacks libpng: $depends"
grep -q 'libstdc++' <<<"$depends" || fail "Depends lacks libstdc++: $depends"
grep -q 'cups-client' <<<"$recommends" || fail "Recommends lacks cups-client: $recommends"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
for file in quorvent QV21AOV1 QV21CROS QV21REG qvreplay hypview; do
    [ -x "$root/usr/bin/$file" ] || fail "not in the package: usr/bin/$file"
done
for file in man/man1/quorvent.1 man/man1/qvreplay.1 quorvent/QVMENU.INI quorvent/quorvent.hlp quorvent/HOUSES.DBF; do
    [ -f "$root/usr/share/$file" ] || fail "not in the package: usr/share/$file"
done

version=$("$root/usr/bin/QV21AOV1" --version) || fail "QV21AOV1 --version failed"
[ "$version" = "QV21AOV1 (QUORVENT $(dpkg-deb -f "$deb" Version))" ] || fail "version: $version"

mkdir "$work/folder"
cp "$root/usr/share/quorvent/"* "$work/folder/"
# The build folder is not on PATH: the switch finds QV21CROS beside the packaged qvreplay.
(cd "$work/folder" && PATH=/usr/bin:/bin "$root/usr/bin/qvreplay" QV21AOV1 "$SOURCE_DIR/tests/package/switch_scenario.txt" \
    >"$work/run.log" 2>&1)
status=$?
[ $status -eq 0 ] || { tail -40 "$work/run.log" >&2; fail "the scripted run ended with status $status"; }
grep -q -- '--- start QV21CROS' "$work/run.log" || fail "no switch to QV21CROS"
grep -q -- '--- end 0' "$work/run.log" || fail "the run did not end normally"
echo "PASS"
