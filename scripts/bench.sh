#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints one table of their figures against their goals.
#
#   scripts/bench.sh [--no-build] [--only NAME[,NAME...]] [--goal BENCH/FIGURE=LIMIT ...]
#
# Builds build-rel in Release (reusing the folder when it exists) unless --no-build; --only runs
# the named benchmarks alone; --goal replaces the limit of one figure for this run, e.g.
# --goal bench_paint/stretched/drawImage=1 (a goal broken on purpose). Each benchmark has
# BENCH_TIMEOUT seconds (600 by default). A benchmark states its goals in lines
# "goal <benchmark> <figure> <value> <comparison> <limit>" (bench/GoalLine.h); one that crashes,
# runs out of time or states no goal is a failed row. Exits 1 when any row is not met.
set -uo pipefail
cd "$(dirname "$0")/.."

build=1
only=""
overrides=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0 ;;
    --only) only=$2; shift ;;
    --goal) overrides+=("$2"); shift ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

dir=build-rel
if [ "$build" = 1 ]; then
  ./scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DPR_BUILD_TESTS=OFF >/dev/null || {
    echo "bench.sh: the Release build in $dir failed" >&2
    exit 2
  }
fi

benchmarks=(bench_inflate bench_skinload bench_paint bench_button bench_frame bench_scroll bench_grid
            bench_tree bench_dataset bench_export bench_repaint bench_memory bench_startup)
# Every benchmark program of bench/ is in the list, so a new one cannot be left out unseen.
for source in bench/bench_*.cpp; do
  name=$(basename "$source" .cpp)
  [ "$name" = bench_bare_window ] && continue # the bare window bench_startup measures against
  [[ " ${benchmarks[*]} " == *" $name "* ]] || benchmarks+=("$name")
done
if [ -n "$only" ]; then
  IFS=, read -r -a benchmarks <<<"$only"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The benchmarks on 100,000 people share one database instead of making one each.
people=""
for name in "${benchmarks[@]}"; do
  case $name in bench_grid | bench_tree | bench_dataset | bench_export)
    people=$work/people.mdb
    "$dir/mkdb" --people 100000 "$people" >/dev/null || people=""
    break ;;
  esac
done

argumentsOf() {
  case $1 in
    bench_grid | bench_tree | bench_dataset | bench_export) echo "$people" ;;
    bench_skinload) echo "$dir/skins/ourskin.skn" ;;
  esac
}

# The PostgreSQL figures run on a throw-away cluster of their own.
if [ -z "${PR_BENCH_POSTGRES:-}" ]; then
  PR_BENCH_POSTGRES=$(mktemp -d)
  bash scripts/pg-cluster.sh start "$PR_BENCH_POSTGRES" >/dev/null || exit 2
  trap 'bash scripts/pg-cluster.sh stop "$PR_BENCH_POSTGRES"; rm -rf "$work"' EXIT
fi
export PR_BENCH_POSTGRES

rows=$work/rows
: >"$rows"
timeout=${BENCH_TIMEOUT:-600}
for name in "${benchmarks[@]}"; do
  load=$(cut -d' ' -f1 /proc/loadavg)
  out=$work/$name.out
  echo "== $name (load $load)" >&2
  if [ ! -x "$dir/$name" ]; then
    echo "$name|-|not built|-|$load|NOT MET" >>"$rows"
    continue
  fi
  # shellcheck disable=SC2046
  timeout "$timeout" "$dir/$name" $(argumentsOf "$name") >"$out" 2>"$work/$name.err"
  status=$?
  cat "$out" >&2
  goals=$(grep -c '^goal ' "$out")
  awk -v load="$load" -v overrides="${overrides[*]:-}" '
    BEGIN { n = split(overrides, list, " ")
            for (i = 1; i <= n; i++) { split(list[i], kv, "="); limitOf[kv[1]] = kv[2] } }
    $1 == "goal" && NF == 6 {
      key = $2 "/" $3
      limit = (key in limitOf) ? limitOf[key] : $6
      v = $4 + 0; l = limit + 0
      met = ($5 == "<" && v < l) || ($5 == "<=" && v <= l) || ($5 == ">" && v > l) || ($5 == ">=" && v >= l)
      printf "%s|%s|%s|%s %s|%s|%s\n", $2, $3, $4, $5, limit, load, met ? "met" : "NOT MET"
    }' "$out" >>"$rows"
  if [ "$status" = 124 ]; then
    echo "$name|timed out after ${timeout} s|-|-|$load|NOT MET" >>"$rows"
  elif [ "$status" != 0 ]; then
    echo "$name|exit status $status|-|-|$load|NOT MET" >>"$rows"
  elif [ "$goals" = 0 ]; then
    echo "$name|no goal line|-|-|$load|NOT MET" >>"$rows"
  fi
done

echo
{
  echo "benchmark|figure|value|goal|load|result"
  cat "$rows"
} | awk -F'|' '{ printf "%-15s %-28s %10s %-9s %5s  %s\n", $1, $2, $3, $4, $5, $6 }'
echo "(load: the machine's one-minute load average when the benchmark started; $(nproc) processors)"
! grep -q '|NOT MET$' "$rows"
