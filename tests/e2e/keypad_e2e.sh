#!/usr/bin/env bash
# The numeric keypad types what its keys show, whether the terminal puts it in
# application mode (xterm, screen, tmux: ESC O p ...) or leaves it numeric (linux).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

for term in xterm-256color screen-256color tmux-256color linux; do
  e2e_start "$term"
  e2e_wait_for "64 OBJECTS"
  e2e_keys Space
  e2e_wait_for "COMMAND SUMMARY"
  e2e_keys KPEnter
  e2e_wait_for "Limiters"
  # DRL 38° 09.1' S, all on the keypad but the hemisphere letter.
  e2e_keys KP3 KP8 KP0 KP9 KP. KP1 KPEnter
  e2e_type s
  e2e_wait_for "38° 09.1' S"
  # DRLo, its side, the date, the time base and HE kept with the keypad's Enter.
  e2e_keys KPEnter KPEnter KPEnter KPEnter KPEnter
  # IC -2.5', signed on the keypad.
  e2e_keys KP- KP2 KP. KP5 KPEnter
  e2e_wait_for "-2.5'"
  # The limiters kept; the Validate prompt echoes plus, star and slash.
  e2e_keys KPEnter KPEnter KPEnter KPEnter
  e2e_wait_for "Validate?"
  e2e_keys KP+ KP* KP/
  e2e_wait_for "+*/"
  e2e_keys C-c
  e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status with TERM=$term"
done

echo "keypad end-to-end tests passed"
