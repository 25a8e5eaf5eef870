#!/usr/bin/env bash
# Installs the Debian packages the build and the tests use: "native" for the
# platform-free tree, its benchmarks and fuzzers; "all" (the default) adds the
# Windows cross toolchain, Wine and Xvfb, and where the kernel runs no 32-bit
# code the emulator the 32-bit test lane runs Wine's 32-bit loader with.
# Idempotent and silent when everything is already there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

native=(g++ cmake ninja-build googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev valgrind)
windows=(g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix mingw-w64-tools libwine-dev
         wine wine32:i386 wine64 xvfb xauth x11-utils imagemagick
         nsis zip unzip
         util-linux mount iproute2) # namespaces of the hanging name lookup (scripts/hanging-lookups)
case "${1:-all}" in
    native) pkgs=("${native[@]}") ;;
    all) pkgs=("${native[@]}" "${windows[@]}") ;;
    *) echo "usage: $0 [native|all]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=""
# Installs whichever of the packages named is missing (apt-get's options in $apt_options).
apt_options=()
install() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
        dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
    fi
    [ -n "$updated" ] || { $sudo apt-get update -qq; updated=1; }
    $sudo apt-get install -y -qq ${apt_options[@]+"${apt_options[@]}"} "${missing[@]}" >/dev/null
}

install "${pkgs[@]}"
if [ "${1:-all}" = all ] && (. "$here/wine-env" && [ "$QUORVEL_WINE_ARCH" = win64 ]); then
    apt_options=(--no-install-recommends) # the one static binary, without binfmt-support
    install qemu-user-static
fi
