#!/usr/bin/env bash
# Help from the Validate prompt and back: the main screen is as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start xterm-256color
e2e_wait_for "64 OBJECTS"
e2e_expect_screen_has "╡ *** HALBRECK SYSTEMS *** ╞"
e2e_keys Space
e2e_wait_for "COMMAND SUMMARY"
e2e_expect_screen_has "√ (H) = HELP!"
e2e_keys Enter
e2e_wait_for "Max  Magn."
for _ in $(seq 12); do e2e_keys Enter; done
e2e_wait_for "Validate? [[ ]]"
before=$(e2e_screen)
e2e_keys F1
e2e_wait_for "VALIDATION"
e2e_expect_screen_has "H4"
e2e_keys PPage
e2e_wait_for "NUMERICS"
e2e_keys NPage
e2e_wait_for "VALIDATION"
e2e_type G
e2e_wait_for "GLOSSARY OF ABBREVIATIONS"
e2e_type E
e2e_wait_for "VALIDATION"
e2e_type E
e2e_wait_for "Validate? [[ ]]"
e2e_expect_equal "$(e2e_screen)" "$before" "the screen after help"
e2e_type QQQ; e2e_keys Enter
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status"
echo "help end-to-end tests passed"
