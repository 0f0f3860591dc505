#!/usr/bin/env bash
# A navigator's entry pass typed at the keyboard, saved, and found again at the
# next start.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

e2e_start xterm-256color
e2e_to_main_screen
e2e_type 3345; e2e_keys Enter; e2e_type s          # 33° 45' S
e2e_type 15112; e2e_keys Enter; e2e_type e         # 151° 12' E
e2e_type 1503; e2e_keys Enter                      # 15 March
e2e_type s; e2e_keys Enter                         # standard zone time
e2e_type 190000; e2e_keys Enter                    # 19 h 00 m 00 s
e2e_type 12; e2e_keys Enter                        # HE 12 ft
for _ in $(seq 5); do e2e_keys Enter; done         # IC and the limiters kept
e2e_wait_for "Validate? [[ ]]"
e2e_expect_screen_has "DRL      33° 45.0' S"
e2e_expect_screen_has "DRLo    151° 12.0' E"
e2e_expect_screen_has "19 00 00"
e2e_type SAVE; e2e_keys Enter
e2e_wait_for "Validate? [[ ]]"
e2e_type QQQ; e2e_keys Enter
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status after QQQ"
[ -f "$E2E_WORKDIR/VORMIK22Q.DAT" ] || e2e_fail "no saved-inputs file"

e2e_start_again xterm-256color
e2e_to_main_screen
e2e_expect_screen_has "DRL      33° 45.0' S"
e2e_expect_screen_has "DRLo    151° 12.0' E"
e2e_expect_screen_has "Date   15 03 1988{dmy}"
e2e_expect_screen_has "ET,MT,S,D or G?   S"
e2e_expect_screen_has "HE        12.0  ft"
e2e_keys C-c
e2e_wait_exit >/dev/null
echo "entry and saved-inputs end-to-end tests passed"
