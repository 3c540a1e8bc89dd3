#!/usr/bin/env bash
# Drives a built viewer end to end in a real window: starts it in a scratch working
# directory whose ../data holds the given fixture files, sends real key presses with
# xdotool and checks the console after each key and the exit status at the end.
#
#   viewer_session.sh <program> <fixture dir or -> <script>
#
# The script is a list of steps, one per line:
#   key <keysym> <text>    press the key, then wait until the console shows <text>
#   quit <keysym> <status> press the key, then expect the process to end with <status>
#   expect <text>          wait until the console shows <text>
#   absent <text>          the console must not show <text>
#   exit <status>          the process must end by itself with <status> (no window needed)
#   resize <w> <h>         resize the window (small windows keep the software blur quick)
#   click <x> <y>          move the pointer to window pixel (x, y) from the top-left and
#                          click the left button there without moving
#   close <status>         close the window as a window manager does, expect <status>
#                          (needs CLOSE_WINDOW: the path of the close_window tool)
#   coloured               the window shows colours, not only black and grey
#                          (needs WINDOW_COLORS: the path of the window_colors tool)
#   touch <file>           create an empty file in the working directory
#   png <file> <options>   the picture <file> in the working directory equals, within one
#                          level, what `<program> --render ... <options>` (and the arg steps)
#                          draws there with no display (needs PNG_COMPARE: the path of the
#                          png_compare tool)
#   gone                   remove the working directory: no file can be made in it any more
# Steps that must come before all others, as the program starts at the first other step:
#   elsewhere              the fixture files go to a folder "my files" (with a space in its
#                          path) instead of ../data, which then does not exist
#   arg <text>             one more argument for the program; {files} stands for the
#                          folder that holds the fixture files, {prefix} for INSTALL_PREFIX
set -u
program=$1
fixture=$2
script=$3

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/run"
files="$work/data"
out="$work/console.txt"
: >"$out"

fail() {
  echo "FAIL: $*"
  echo "---- console ----"
  cat -v "$out"
  exit 1
}

args=()
started=
start() {
  [ -n "$started" ] && return 0
  started=1
  mkdir -p "$files"
  if [ "$fixture" != "-" ]; then cp "$fixture"/* "$files/"; fi
  (cd "$work/run" && exec "$program" "${args[@]}" </dev/null >"$out" 2>&1) &
  pid=$!
}

window=
find_window() {
  [ -n "$window" ] && return 0
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Uncertainty visualization$' 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no viewer window appeared"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

# Waits until the console output after the last mark contains the text.
mark=0
wait_for() {
  local text=$1
  for _ in $(seq 1 300); do
    tail -c +"$((mark + 1))" "$out" | grep -qF -- "$text" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  tail -c +"$((mark + 1))" "$out" | grep -qF -- "$text" || fail "console never showed: $text"
}

wait_exit() {
  local expected=$1
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running; expected exit status $expected"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

while read -r verb a b; do
  case "$verb" in
    ""|"#"*) continue ;;
    elsewhere) files="$work/my files"; continue ;;
    arg) args+=("$(printf '%s' "$a${b:+ $b}" | sed "s|{files}|$files|g; s|{prefix}|${INSTALL_PREFIX:-}|g")"); continue ;;
  esac
  start
  case "$verb" in
    key)
      find_window
      mark=$(stat -c %s "$out")
      xdotool key --clearmodifiers "$a"
      wait_for "$b" ;;
    quit)
      find_window
      mark=$(stat -c %s "$out")
      xdotool key --clearmodifiers "$a"
      wait_exit "$b"
      [ "$(stat -c %s "$out")" -eq "$mark" ] || fail "quitting printed: $(tail -c +"$((mark + 1))" "$out")" ;;
    expect) wait_for "$a${b:+ $b}" ;;
    absent) grep -qF -- "$a${b:+ $b}" "$out" && fail "console shows: $a${b:+ $b}" ;;
    exit) wait_exit "$a" ;;
    close)
      find_window
      "$CLOSE_WINDOW" "$window" || fail "could not ask the window to close"
      wait_exit "$a" ;;
    coloured)
      find_window
      sleep 0.5  # a frame drawn after the window mapped
      colours=$("$WINDOW_COLORS" "$window") || fail "could not read the window's pixels"
      [ "${colours%% *}" -gt 1000 ] || fail "the window shows no colours: $colours" ;;
    click)
      find_window
      xdotool mousemove --sync --window "$window" "$a" "$b" 2>/dev/null ||
        xdotool mousemove --window "$window" "$a" "$b"
      xdotool click 1 ;;
    resize)
      find_window
      xdotool windowsize --sync "$window" "$a" "$b" 2>/dev/null || xdotool windowsize "$window" "$a" "$b" ;;
    touch) : > "$work/run/$a" ;;
    png)
      [ -f "$work/run/$a" ] || fail "no picture $a"
      # shellcheck disable=SC2086 # the options are words
      (cd "$work/run" && env -u DISPLAY "$program" --render "$work/render.png" $b "${args[@]}") \
        >"$work/render.txt" 2>&1 || fail "--render $b failed: $(cat "$work/render.txt")"
      "$PNG_COMPARE" "$work/run/$a" "$work/render.png" 1 || fail "$a differs from --render $b" ;;
    gone) rm -rf "$work/run" ;;
    *) fail "unknown step: $verb" ;;
  esac
done < "$script"
start
echo "PASS"
