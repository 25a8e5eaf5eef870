#!/usr/bin/env bash
# Installs the Debian packages the build and the tests use: "native" for the
# platform-free tree, its benchmarks and fuzzers; "all" (the default) adds the
# Windows cross toolchain, Wine and Xvfb. Idempotent and silent when
# everything is already there.
set -euo pipefail

native=(g++ cmake ninja-build googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev valgrind)
windows=(g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix mingw-w64-tools libwine-dev
         wine wine32:i386 wine64 xvfb xauth x11-utils imagemagick
         nsis zip unzip)
case "${1:-all}" in
    native) pkgs=("${native[@]}") ;;
    all) pkgs=("${native[@]}" "${windows[@]}") ;;
    *) echo "usage: $0 [native|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
    dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}" >/dev/null
