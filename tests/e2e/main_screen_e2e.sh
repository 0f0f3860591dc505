#!/usr/bin/env bash
# The main screen in a real terminal, with both terminal types: every field at
# its start-up value, the box characters, and the bright maker's notice.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
golden="$(dirname "$0")/../golden/main_screen_default.txt"

for term in xterm-256color linux; do
  e2e_start "$term"
  e2e_wait_for "64 OBJECTS"
  e2e_keys Space
  e2e_wait_for "COMMAND SUMMARY"
  e2e_keys Enter
  e2e_wait_for "Limiters"
  e2e_wait_for "Max  Magn."
  diff <(e2e_screen) <(sed 's/ *$//' "$golden") >/dev/null ||
    e2e_fail "main screen with TERM=$term differs: $(diff <(e2e_screen) <(sed 's/ *$//' "$golden") | head -5)"
  # The maker's notice is bright white: bold, or the bright colour 97.
  notice=$(e2e_screen_colours | sed -n 1p | sed 's/HALBRECK.*//')
  [[ "$notice" == *$'\e[1m'* || "$notice" == *$'\e[97m'* || "$notice" == *';1m'* || "$notice" == *$'\e[1;'* ]] ||
    e2e_fail "the maker's notice is not bright with TERM=$term"
  # Through the entry pass to the Validate prompt, then quit at once.
  for _ in $(seq 12); do e2e_keys Enter; done
  e2e_wait_for "Validate? [[ ]]"
  e2e_type QQQ
  e2e_keys Enter
  e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status with TERM=$term"
  e2e_expect_blank_screen
done
echo "main screen end-to-end tests passed"
