#!/usr/bin/env bash
# The time a blur picture costs beyond a plain one (the time from the start state to the
# complete blur cache), per slice size and radius, for one or more builds of murkviewd
# measured in turn on the same generated grids: `murkviewd <grid> --render` in blur mode
# less the same in plain mode, medians of a few runs each. Only the programs are used, so
# builds of any two commits compare. Run from a build directory (its bench/make_grid
# writes the grids) under an X display or none:
#   render_times.sh <build dir> [<build dir> ...]
# RENDER_SIZES="1000 2000", RENDER_RADII="3 8 20 64", RENDER_RUNS=3 change what is measured.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 <build dir> [<build dir> ...]" >&2
  exit 2
fi
make_grid=$(pwd)/bench/make_grid
builds=()
for dir in "$@"; do builds+=("$(cd "$dir" && pwd)"); done
sizes=${RENDER_SIZES:-1000 2000}
radii=${RENDER_RADII:-3 8 20 64}
runs=${RENDER_RUNS:-3}
source_data=$(cd "$(dirname "$0")/../data" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The programs read ../data/ from their working directory.
mkdir -p "$scratch/data" "$scratch/run"
cp "$source_data/colormap.dat" "$source_data/canvas.dat" "$scratch/data/"

# Milliseconds of one render.
render_ms() {
  local build=$1 grid=$2
  shift 2
  local start=$EPOCHREALTIME
  (cd "$scratch/run" && "$build/src/murkviewd" "$grid" --render "$scratch/out.png" "$@" \
    >/dev/null 2>&1)
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f\n", (b - a) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Median of `runs` renders of each build, taken in turn so that all see the same load.
declare -A times
measure() {
  local grid=$1 key=$2
  shift 2
  local n b
  for ((n = 0; n < runs; n++)); do
    for b in "${!builds[@]}"; do
      times[$key,$b]+="$(render_ms "${builds[$b]}" "$grid" "$@") "
    done
  done
  for b in "${!builds[@]}"; do
    times[$key,$b]=$(tr ' ' '\n' <<<"${times[$key,$b]}" | grep . | median)
  done
}

for b in "${!builds[@]}"; do echo "build $b: ${builds[$b]}"; done
printf '%-10s %4s' "slice" "r"
for b in "${!builds[@]}"; do printf ' %12s' "build $b ms"; done
[ ${#builds[@]} -gt 1 ] && printf ' %10s' "ratio 1/0"
printf '\n'
for u in $sizes; do
  grid="$scratch/data/grid_$u.gslib"
  "$make_grid" "$grid" "$u" "$u" 2
  cat "$grid" >/dev/null  # from the page cache, as a file just used is
  measure "$grid" plain --mode plain
  printf '%-10s %4s' "${u}x${u}" "-"
  for b in "${!builds[@]}"; do printf ' %12s' "${times[plain,$b]}"; done
  printf '   (plain render, whole run)\n'
  for r in $radii; do
    measure "$grid" "blur$r" --mode blur --radius "$r"
    printf '%-10s %4s' "${u}x${u}" "$r"
    first=
    for b in "${!builds[@]}"; do
      extra=$((times[blur$r,$b] - times[plain,$b]))
      printf ' %12s' "$extra"
      if [ -z "$first" ]; then first=$extra; else last=$extra; fi
    done
    if [ ${#builds[@]} -gt 1 ]; then
      awk -v a="$first" -v b="$last" 'BEGIN { if (a > 0) printf " %10.2f", b / a; else printf " %10s", "-" }'
    fi
    printf '\n'
  done
  rm -f "$grid"
done
