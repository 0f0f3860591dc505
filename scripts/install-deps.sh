#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing needs.
# Usage: install-deps.sh run|test
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libncurses-dev libasound2-dev libcups2-dev)
if [ "${1:-run}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev tmux python3 cups)
  packages+=(clang libclang-rt-dev)  # the libFuzzer build
  packages+=(libswe-dev swe-basic-data python3-ephem)  # the accuracy measurement and its cross-check
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing Debian packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
