#!/usr/bin/env bash
# A listing in a real terminal: accept the defaults, page through every "More ?",
# repeat, then quit through the confirmation; and Z leaves the page readable.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

start_to_validate() {
  e2e_to_main_screen
  for _ in $(seq 12); do e2e_keys Enter; done
  e2e_wait_for "Validate? [[ ]]"
}

e2e_start xterm-256color
start_to_validate
e2e_type Y; e2e_keys Enter
e2e_wait_for "More ?"
e2e_expect_screen_has "Mid-point of evening"
e2e_expect_screen_has "ZT       20 24 51  S"
e2e_expect_screen_has "Polaris            37° 06.0'             0.2°               2.1"
pages=0
while ! e2e_screen | grep -qF "END....Continue ?"; do
  e2e_type Y
  pages=$((pages + 1))
  [ $pages -le 5 ] || e2e_fail "no end of the listing after $pages pages"
  sleep 0.3
done
e2e_type R
e2e_wait_for "More ?"
e2e_expect_screen_has "Saturn             18° 47.1'           140.3°               0.0"
e2e_type Q
e2e_wait_for "ARE YOU SURE ?"
e2e_type N
e2e_wait_for "More ?"
e2e_type Q
e2e_wait_for "ARE YOU SURE ?"
e2e_type Y
e2e_wait_for "BYE,GOOD NAVIGATING!" 15
e2e_expect_equal "$(e2e_wait_exit 20)" 0 "exit status after the farewell"
e2e_expect_blank_screen

# Z at "More ?" ends at once and leaves the listing on the terminal.
e2e_start linux
start_to_validate
e2e_type Y; e2e_keys Enter
e2e_wait_for "More ?"
e2e_type Z
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status after Z"
e2e_expect_screen_has "Regulus            19° 01.2'           270.7°               1.3"
echo "listing end-to-end tests passed"
