#!/usr/bin/env bash
# Builds the program from a clean clone of HEAD with only what running it needs
# in sight: the test libraries' headers and CMake packages are hidden in a
# private mount namespace. Checks that the build holds the program alone, that
# `vormik --version` gives the version of debian/changelog, and that make
# install and make uninstall under a private PREFIX and DESTDIR leave nothing.
set -euo pipefail
root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)

if [ "${1:-}" != --hidden ]; then
  if ! unshare -m true 2>/dev/null; then
    echo "clean build check skipped: this machine does not permit a private mount namespace (unshare -m)"
    exit 0
  fi
  exec unshare -m bash "$0" --hidden
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vormik-clean.XXXXXX")
hidden=()
cleanup() {
  for dir in "${hidden[@]}"; do umount "$dir"; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/empty"
for dir in /usr/include/gtest /usr/include/gmock /usr/include/benchmark /usr/src/googletest /usr/src/gtest \
    /usr/lib/*/cmake/GTest /usr/lib/*/cmake/benchmark; do
  if [ -d "$dir" ]; then
    mount --bind "$work/empty" "$dir"
    hidden+=("$dir")
  fi
done
if [ -e /usr/include/gtest/gtest.h ]; then echo "FAIL: GoogleTest is still in sight" >&2; exit 1; fi

git clone -q --no-checkout "$root" "$work/vormik"
git -C "$work/vormik" fetch -q "$root" HEAD
git -C "$work/vormik" checkout -q --detach FETCH_HEAD
make -C "$work/vormik" build
program=$work/vormik/build/run/vormik

if find "$work/vormik/build/run" -name '*_test*' -o -name '*_bench' | grep -q .; then
  echo "FAIL: the program's build built tests or benchmarks" >&2
  exit 1
fi
expected="vormik $(sed -n '1s/^vormik (\([^)]*\)).*/\1/p' "$work/vormik/debian/changelog")"
version=$("$program" --version)
if [ "$version" != "$expected" ]; then
  echo "FAIL: vormik --version says \"$version\", debian/changelog \"$expected\"" >&2
  exit 1
fi

stage=$work/stage
make -C "$work/vormik" install PREFIX=/opt/vormik DESTDIR="$stage" >/dev/null
for file in bin/vormik share/man/man1/vormik.1; do
  [ -f "$stage/opt/vormik/$file" ] || { echo "FAIL: make install left out $file" >&2; exit 1; }
done
make -C "$work/vormik" uninstall DESTDIR="$stage" >/dev/null
if [ -n "$(find "$stage" -type f)" ]; then
  echo "FAIL: make uninstall left files behind:" >&2
  find "$stage" -type f >&2
  exit 1
fi
echo "clean build check passed: $version, built without the test libraries; install and uninstall clean"
