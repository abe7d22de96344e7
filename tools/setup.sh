# Shared set-up of ./test and ./quorvent: installs the Debian packages the build needs when they
# are missing, then configures and builds into build/.
# shellcheck shell=bash

QV_PACKAGES=(cmake g++ ninja-build libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libboost-dev tmux libsixel-bin)
# Only tools/fuzz.sh needs these (libFuzzer comes with clang).
QV_FUZZ_PACKAGES=(clang)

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

# Quiet when everything is up to date: the build tool's lines are shown only when it builds
# something or fails (its check of the source folders and "no work to do" are dropped).
qv_build() {
    local root=$1
    qv_install_missing "${QV_PACKAGES[@]}"
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j "$(nproc)" 2>&1 |
        { grep --line-buffered -v -e '^\[[0-9]*/[0-9]*\] Re-checking globbed directories\.\.\.$' \
            -e '^ninja: no work to do\.$' || true; }
}
