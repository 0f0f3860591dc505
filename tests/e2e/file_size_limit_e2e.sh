#!/usr/bin/env bash
# Under a file size limit (ulimit -f) a write that would pass it fails, and the
# program says so, instead of being ended by SIGXFSZ: the session keeps the
# sight on the screen as not logged with the reason, the log stays whole
# records, and the terminal is given back on leaving; a plot is refused with
# the reason and leaves no temporary file behind.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
program=$E2E_PROGRAM
E2E_PROGRAM="$E2E_TMP/limited"
printf '#!/usr/bin/env bash\nulimit -f 1\nexec %q "$@"\n' "$program" >"$E2E_PROGRAM"
chmod +x "$E2E_PROGRAM"

e2e_start xterm-256color session --lat 38N40 --lon 9W20 --he 3m --log sights.csv
e2e_wait_for "SIGHT SESSION"
for i in $(seq 1 40); do
  e2e_keys Space
  e2e_wait_for "Hs?"
  e2e_type "30 $((i % 60)).5"
  e2e_keys Enter
  # Taken, or not logged: either is told on the screen.
  for _ in $(seq 100); do
    if e2e_screen | grep -q -e "Sight $i" -e "Sight NOT logged"; then break; fi
    [ ! -f "$E2E_TMP/status" ] || e2e_fail "the session ended at sight $i, status $(cat "$E2E_TMP/status")"
    sleep 0.1
  done
  if e2e_screen | grep -q "Sight NOT logged"; then break; fi
done
e2e_expect_screen_has "Sight NOT logged: File too large (R tries again)"
log="$E2E_WORKDIR/sights.csv"
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the log ends inside a record"
refused=$("$program" reduce --sights "$log" 2>&1 >/dev/null | grep "^vormik: line" || true)
[ -z "$refused" ] || e2e_fail "the log holds lines that are no record: $refused"
e2e_keys Escape
e2e_expect_equal "$(e2e_wait_exit)" 0 "exit status on leaving the session"
e2e_expect_tty_restored

cd "$E2E_WORKDIR"
printf 'body,time,hs\nPolaris,2026-03-15T19:18:30Z,39 04.7\nPollux,2026-03-15T19:23:10Z,68 55.6\n' >two.csv
status=0
"$E2E_PROGRAM" fix --sights two.csv --lat 38N40 --lon 9W20 --he 3m --plot sheet.svg >/dev/null 2>plot.err || status=$?
e2e_expect_equal "$status" 1 "exit status of a plot over the size limit"
e2e_expect_equal "$(cat plot.err)" 'vormik: --plot "sheet.svg": cannot write the file: File too large' "the plot's refusal"
leftover=$(ls | grep -v -x -e sights.csv -e two.csv -e plot.err || true)
[ -z "$leftover" ] || e2e_fail "files left behind: $leftover"
echo "file size limit end-to-end tests passed"
