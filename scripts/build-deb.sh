#!/usr/bin/env bash
# Builds the Debian package of the committed HEAD from a clean clone, so that
# nothing but what is committed goes in, and checks it with lintian.
# Usage: build-deb.sh OUT_DIR   (vormik_<version>_<arch>.deb lands there)
set -euo pipefail
root=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
out=$(realpath -m "${1:?usage: build-deb.sh OUT_DIR}")
if ! git -C "$root" diff --quiet HEAD; then
  echo "Note: the package is built from HEAD; uncommitted changes are left out." >&2
fi
rm -rf "$out"
mkdir -p "$out"
git clone -q --no-checkout "$root" "$out/vormik"
git -C "$out/vormik" fetch -q "$root" HEAD
git -C "$out/vormik" checkout -q --detach FETCH_HEAD
(cd "$out/vormik" && dpkg-buildpackage -us -uc -b)
lintian --fail-on error "$out"/*.changes
ls "$out"/*.deb
