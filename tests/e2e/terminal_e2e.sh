#!/usr/bin/env bash
# The program on a real terminal: glyphs, colours, keys, the terminal left clear,
# the notice of a too small terminal, and the refusal to run without a terminal.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

# The first screen: the stand-in flow of an early build shows one line ending in
# "press a key"; the full program shows its title screen.
is_stand_in() { e2e_screen | grep -qF "press a key"; }

# Ends the program the quickest way its first screen allows.
end_program() {
  if is_stand_in; then
    e2e_keys x
  else
    e2e_keys Enter
    e2e_wait_for "COMMAND SUMMARY"
    e2e_type QQQ
    e2e_keys Enter
  fi
}

for term in xterm-256color linux; do
  e2e_start "$term"
  e2e_wait_for "VORMIK.EXE"
  # Double-line box characters arrive in UTF-8.
  e2e_expect_screen_has "═══"
  if is_stand_in; then
    e2e_expect_equal "$(e2e_row 1)" "          VORMIK.EXE ═══ press a key" "row 1 with TERM=$term"
    e2e_expect_equal "$(e2e_cursor)" "1,37" "cursor after the text with TERM=$term"
  else
    e2e_expect_screen_has "╔═"
    e2e_expect_screen_has "═╗"
  fi
  # Light grey on black: with 16 colours the terminal gets the colours set explicitly.
  if [ "$term" = xterm-256color ]; then
    e2e_screen_colours | grep -F "VORMIK.EXE" | grep -q $'\e\\[37m' \
      || e2e_fail "no light grey foreground with TERM=$term"
  fi
  end_program
  e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status with TERM=$term"
  e2e_expect_blank_screen
  e2e_expect_equal "$(e2e_cursor)" "1,1" "cursor after the end with TERM=$term"
  e2e_expect_equal "$(e2e_stderr)" "" "standard error with TERM=$term"
done

# Ctrl-C ends the program at once, with the terminal left clear.
e2e_start linux
e2e_wait_for "VORMIK.EXE"
e2e_keys C-c
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status after Ctrl-C"
e2e_expect_blank_screen

# SIGTERM ends it too, and the terminal is left clear.
e2e_start xterm-256color
e2e_wait_for "VORMIK.EXE"
e2e_signal TERM
e2e_expect_equal "$(e2e_wait_exit)" 143 "exit status after SIGTERM"
e2e_expect_blank_screen

# A terminal too small gets a notice until it is enlarged, then the screen.
e2e_start xterm-256color
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_for "please enlarge"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "VORMIK.EXE"
end_program
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status after the resize"

# No terminal, or a terminal that cannot address the screen: a message and status 2.
set +e
message=$("$E2E_PROGRAM" </dev/null 2>&1 >/dev/null)
status=$?
set -e
e2e_expect_equal "$status" 2 "exit status without a terminal"
[[ "$message" == *"terminal"* ]] || e2e_fail "no message without a terminal: \"$message\""
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || e2e_fail "message without a terminal is not one line"

e2e_start dumb
e2e_expect_equal "$(e2e_wait_exit)" 2 "exit status with TERM=dumb"
[[ "$(e2e_stderr)" == *"TERM"* ]] || e2e_fail "no message with TERM=dumb: \"$(e2e_stderr)\""

echo "terminal end-to-end tests passed"
