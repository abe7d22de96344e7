# Shared set-up of ./test and ./quorvent: installs the Debian packages the build needs when they
# are missing, then configures and builds into build/.
# shellcheck shell=bash

# The build (cmake, ninja, g++, libpng), the tests (GoogleTest, Boost.Math headers for the
# probability checks, tmux for the end-to-end runs, libsixel-bin's sixel2png for decoding the sixel
# output) and the Debian package (dpkg-dev: cpack finds the package's library dependencies with
# dpkg-shlibdeps).
QV_PACKAGES=(cmake g++ ninja-build libpng-dev libgtest-dev libboost-dev tmux libsixel-bin dpkg-dev)
# Only tools/fuzz.sh needs these (libFuzzer comes with clang).
QV_FUZZ_PACKAGES=(clang)
# What running the suite needs; ./test builds everything.
QV_RUN_TARGETS=(QV21AOV1 QV21CROS QV21REG qvreplay hypview quorvent)

# Parallel jobs of the build and the tests: QV_JOBS, or one a core.
QV_JOBS=${QV_JOBS:-$(nproc)}

qv_install_missing() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# qv_build ROOT [TARGET...]: configures build/ and builds the targets (everything when none is
# named). Quiet when everything is up to date: the build tool's lines are shown only when it
# builds something or fails (its check of the source folders and "no work to do" are dropped).
# QV_WERROR=1 makes every warning an error.
qv_build() {
    local root=$1
    shift
    qv_install_missing "${QV_PACKAGES[@]}"
    if [ ! -f "$root/build/build.ninja" ]; then
        echo "First build: this takes a minute or two ($QV_JOBS parallel jobs; QV_JOBS sets how many)."
    fi
    local werror=OFF
    [ "${QV_WERROR:-0}" = 1 ] && werror=ON
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=$werror >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$root/build" -j "$QV_JOBS" "${targets[@]}" 2>&1 |
        { grep --line-buffered -v -e '^\[[0-9]*/[0-9]*\] Re-checking globbed directories\.\.\.$' \
            -e '^ninja: no work to do\.$' || true; }
    return "${PIPESTATUS[0]}"
}
