#!/usr/bin/env bash
# Help, version and bad usage need no display and open no window: each program, with
# DISPLAY unset, for each case, gives the status and the first line expected.
#   command_line_without_display.sh <murkviewd> <murkview>
set -u
unset DISPLAY
status=0
check() {
  local expected_status=$1 expected_line=$2
  shift 2
  local output actual
  output=$("$@" 2>&1 </dev/null)
  actual=$?
  if [ "$actual" -ne "$expected_status" ] || [ "$(printf '%s\n' "$output" | head -n 1)" != "$expected_line" ]; then
    echo "FAIL: $* -> status $actual, first line: $(printf '%s\n' "$output" | head -n 1)"
    status=1
  fi
}
check 0 "murkviewd 0.2.0" "$1" --version
check 0 "murkview 0.2.0" "$2" --version
check 0 "Shows a slice of a gridded model coloured through a colour map, and where it is uncertain." "$1" --help
check 2 "The following argument was not expected: --bogus" "$1" --bogus
check 2 "--size: expected WIDTHxHEIGHT with sides from 1 to 16384, read \"big\"" "$2" --size big
[ "$status" -eq 0 ] && echo PASS
exit "$status"
