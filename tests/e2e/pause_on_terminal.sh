#!/usr/bin/env bash
# With nothing to show and a terminal on standard input, the viewer waits for one key
# (prompting as a console pause does) and then ends with status 1.
#   pause_on_terminal.sh <program>
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
out="$work/console.txt"

# script gives the program a terminal; the key arrives a while after start-up.
(sleep 4; printf 'k') |
  (cd "$work/run" && script -qefc "'$1'; echo \"status \$?\"" /dev/null) >"$out" 2>&1 &
runner=$!

for _ in $(seq 1 35); do
  grep -q "Press any key to continue" "$out" && break
  sleep 0.1
done
grep -q "Press any key to continue" "$out" || { echo "FAIL: no pause prompt"; cat -v "$out"; exit 1; }
grep -q "status" "$out" && { echo "FAIL: the program did not wait for the key"; cat -v "$out"; exit 1; }
wait "$runner"
grep -q "Error - no property was read." "$out" || { echo "FAIL: no error line"; cat -v "$out"; exit 1; }
grep -q "status 1" "$out" || { echo "FAIL: expected status 1"; cat -v "$out"; exit 1; }
echo PASS
