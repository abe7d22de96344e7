#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs each for SECONDS seconds, JOBS at a time.
# Seed corpora are made from the demo data and a few texts; what a target finds is kept in
# build-fuzz/artifacts/. Prints the executions of every target; fails when one found something.
# With KEYS, then builds everything with the sanitizers into build-sanitize/, runs the tests there
# and random_keys with KEYS keys for each program.
#
# Usage: tools/fuzz.sh [SECONDS [JOBS [KEYS]]]    (default 60 seconds, 4 at a time, no key run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-4}
keys=${3:-}
source "$root/tools/setup.sh"
qv_install_missing "${QV_PACKAGES[@]}" "${QV_FUZZ_PACKAGES[@]}"

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_FUZZ=ON -DQV_SANITIZE=ON -DBUILD_TESTING=OFF -DQV_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j 4 --target fuzz_targets

corpus="$build/corpus"
rm -rf "$corpus" "$build/logs"
mkdir -p "$corpus" "$build/logs" "$build/artifacts"
seed() {  # seed TARGET NAME: standard input becomes a seed of TARGET
    mkdir -p "$corpus/$1"
    cat >"$corpus/$1/$2"
}
for table in "$root"/data/*.DBF; do seed dbase_table "$(basename "$table")" <"$table"; done
printf '\x03AGE\0WEEK4\0WEEK8\0' | cat - "$root/data/STUDY.MV" | seed missing_values study
printf '\x02PRICE\0ROOMS\0PRICE: -1\r\nROOMS:0\x1a' | seed missing_values houses
seed settings_files qvent <"$root/data/qvent.ini"
seed settings_files menu <"$root/data/QVMENU.INI"
printf 'C:\\DATA\\SALES.dbf\r\n' | seed settings_files pass
printf 'line study\nscreen\nkey Esc\n' | seed replay_script open
printf '# menu\ntype ab\nkey F10\ntypeahead xy\ncolours\nexpect Esc) QUIT\nsnapshot a.png\nkey PgDn\n' | seed replay_script all
printf 'line \xc3\xa9\xe2\x94\x80\n' | seed replay_script utf8
# Key decoder chunks: milliseconds, length, bytes.
printf '\x00\x03\x1b[A\x00\x03\x1bOP\x00\x05\x1b[15~\x3c\x01\x1b\x00\x02a\r' | seed key_decoder keys
printf '\x01\x06\x1b[1;5C\x00\x01\x1b\x00\x02[D\x00\x02\xc3\xa9\x00\x01\x7f' | seed key_decoder split
for number in "  12.5" "-3E+2x" "1D10" ".5" "*****" "99" "1E400"; do printf '%s' "$number" | seed text_to_number "n$RANDOM"; done
printf '\x05\x00\x00\x00\x00\x00\x00\xf0?Mean =######.###   N = #####' | seed picture mean
printf '\x0f\x00\x00\x00\x00\x00\x00\x59\xc0abc\0\\  \\ ##.##^^^^ x' | seed picture mixed
for picture in "$root"/data/*.IMG; do [ -e "$picture" ] && seed pictograph_image "$(basename "$picture")" <"$picture"; done
printf '6, 10, 8\r\n16, 4, -1, 255, 4080, 0\r\n' | seed pictograph_image small
for tune in "MFp1p8" "mfp1p1p1" "o1a16" "o3a c# l8 b- t60 a4. > a n34"; do printf '%s' "$tune" | seed tune "t$RANDOM"; done

targets=(dbase_table missing_values settings_files replay_script key_decoder text_to_number picture tune
         pictograph_image)
run_target() {
    local target=$1
    mkdir -p "$corpus/$target"
    "$build/tests/fuzz/fuzz_$target" "$corpus/$target" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" >"$build/logs/$target.log" 2>&1
}
export -f run_target
export build corpus seconds
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}' || status=1

for target in "${targets[@]}"; do
    executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)
    if grep -q -e 'ERROR: ' -e 'runtime error' "$build/logs/$target.log"; then
        echo "$target: FOUND A FAULT after ${executions:-?} executions (see $build/logs/$target.log)"
        status=1
    else
        echo "$target: ${executions:-?} executions, nothing found"
    fi
done

if [ -n "$keys" ]; then
    sanitize="$root/build-sanitize"
    cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON \
        -DQV_BENCHMARKS=OFF >/dev/null
    cmake --build "$sanitize" -j 4
    ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" || status=1
    # One program a process, all at once.
    pids=()
    for program in QV21AOV1 QV21CROS QV21REG; do
        "$sanitize/tests/random_keys/random_keys" --keys "$keys" --program "$program" "$root/data" \
            >"$sanitize/random_keys_$program.log" 2>&1 &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    cat "$sanitize"/random_keys_*.log
fi
exit $status
