#!/usr/bin/env bash
# What the program holds once the main screen is up: the shared libraries it has
# mapped and its resident memory, read from /proc and reported (the goals are at
# most 12 libraries and 5 MB; reported, not yet enforced).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start xterm-256color
e2e_wait_for "64 OBJECTS"
e2e_keys Space
e2e_wait_for "COMMAND SUMMARY"
e2e_keys Enter
e2e_wait_for "Max  Magn."
pid=$(e2e_pid)
libraries=$(awk '$6 ~ /\.so(\.[0-9]+)*$/ {print $6}' "/proc/$pid/maps" | sort -u)
library_count=$(printf '%s\n' "$libraries" | grep -c . || true)
rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
[ "$library_count" -gt 0 ] || e2e_fail "no shared library found in /proc/$pid/maps"
[ -n "$rss_kb" ] || e2e_fail "no VmRSS in /proc/$pid/status"
echo "at the main screen: $library_count shared libraries mapped (goal ≤ 12), resident $rss_kb kB (goal ≤ 5120 kB)"
printf '  %s\n' $libraries

for _ in $(seq 12); do e2e_keys Enter; done
e2e_wait_for "Validate? [[ ]]"
e2e_type QQQ
e2e_keys Enter
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status"
echo "start-up figures end-to-end test passed"
