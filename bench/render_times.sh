#!/usr/bin/env bash
# The time a blur picture costs beyond a plain one (the time from the start state to the
# complete blur cache), per slice size and radius, for one or more builds of murkviewd
# measured in turn on the same generated grids: `murkviewd <grid> --render` in blur mode
# less the same in plain mode just before it, the median of a few such pairs. Only the programs are used, so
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

# The extra time of a blur render over a plain one: for each build in turn, a plain render
# then a blur render, so that both see the same load; the median of `runs` such differences.
declare -A extra
measure_extra() {
  local grid=$1 radius=$2 n b plain blur
  local -A diffs=()
  for ((n = 0; n < runs; n++)); do
    for b in "${!builds[@]}"; do
      plain=$(render_ms "${builds[$b]}" "$grid" --mode plain)
      blur=$(render_ms "${builds[$b]}" "$grid" --mode blur --radius "$radius")
      diffs[$b]+="$((blur - plain)) "
    done
  done
  for b in "${!builds[@]}"; do
    extra[$b]=$(tr ' ' '\n' <<<"${diffs[$b]}" | grep . | median)
  done
}

for b in "${!builds[@]}"; do echo "build $b: ${builds[$b]}"; done
printf '%-10s %4s' "slice" "r"
for b in "${!builds[@]}"; do printf ' %12s' "build $b ms"; done
[ ${#builds[@]} -gt 1 ] && printf ' %10s' "last/first"
printf '\n'
for u in $sizes; do
  grid="$scratch/data/grid_$u.gslib"
  "$make_grid" "$grid" "$u" "$u" 2
  cat "$grid" >/dev/null  # from the page cache, as a file just used is
  for r in $radii; do
    measure_extra "$grid" "$r"
    printf '%-10s %4s' "${u}x${u}" "$r"
    for b in "${!builds[@]}"; do printf ' %12s' "${extra[$b]}"; done
    if [ ${#builds[@]} -gt 1 ]; then
      awk -v a="${extra[0]}" -v b="${extra[$((${#builds[@]} - 1))]}" \
        'BEGIN { if (a > 0) printf " %10.2f", b / a; else printf " %10s", "-" }'
    fi
    printf '\n'
  done
  rm -f "$grid"
done
