#!/usr/bin/env bash
# Instructions per call (valgrind's callgrind) of the function each benchmark of core_bench and chart_bench times,
# for one build or for two builds side by side with their ratio. Counts of instructions do not depend on what else
# runs on the machine, so two builds measured at different times still compare; both builds need the same
# benchmark sources, since the benchmark's own code decides which copy of a shared template the linker keeps.
#   bench/instructions_per_call.sh BUILD_FOLDER [LATER_BUILD_FOLDER]
#
# A steady call: the benchmark runs one iteration per repetition, 3 and then 13 repetitions; the difference of the
# function's inclusive counts over the difference of its calls leaves out everything done once (the set-up, the
# first call's loading of fonts). A mean: the function's inclusive count over all its calls in one run of
# --benchmark_min_time=0.1 (for a benchmark whose every iteration must differ from the one before).
set -euo pipefail
before="$1"
after="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# binary | benchmark filter | function as callgrind names it (without "(": every overload) | steady or mean
cases=(
  "core_bench|BM_BottlenecksSimulateResults/1/1\$|Simulate|steady"
  "core_bench|BM_BottlenecksSimulateResults/0/0\$|Simulate|steady"
  "core_bench|BM_BottlenecksSimulateResults/1/0\$|Simulate|steady"
  "core_bench|BM_BottlenecksSimulateResults/0/1\$|Simulate|steady"
  "core_bench|BM_BottlenecksSimulateResults/1/1\$|FindBottlenecks|steady"
  "core_bench|BM_WholeRunInMemory\$|RunSchedule|steady"
  "core_bench|BM_WholeRunWithFilePass\$|RunSchedule|steady"
  "core_bench|BM_LoadData100Lines\$|LoadData|steady"
  "core_bench|BM_DispatchRule/0\$|ScheduleByRule|steady"
  "core_bench|BM_DispatchRule/2\$|ScheduleByRule|steady"
  "core_bench|BM_DispatchRule/5\$|ScheduleByRule|steady"
  "core_bench|BM_EvaluateSequence\$|EvaluateSequence|steady"
  "core_bench|BM_MoveWork\$|MoveWork|steady"
  "core_bench|BM_Ta71DispatchRule/0\$|ScheduleByRule|steady"
  "core_bench|BM_Ta71Algorithm5Run\$|RunRoutes|steady"
  "core_bench|BM_Ta71EvaluateSequence\$|EvaluateSequence|steady"
  "core_bench|BM_Ta71MoveWorkAndEvaluate\$|MoveWork|steady"
  "chart_bench|BM_RedrawFullScheduleOnQImage\$|DrawGanttChart(TCanvas&, ShopModel const&, int, int)|steady"
  "chart_bench|BM_FirstDrawingOfNewScheduleOnQImage\$|DrawGanttChart(TCanvas&, ShopModel const&, int, int)|mean"
  "chart_bench|BM_FullScheduleAsSvg\$|DrawGanttChart(TCanvas&, ShopModel const&, int, int)|steady"
  "chart_bench|BM_ColourChartOfFullScheduleOnQImage\$|TColourLayout::TColourLayout(TSchedule const&, TColourChartOptions const&, int, int, TCanvas const&)|steady"
  "chart_bench|BM_ColourChartOfFullScheduleOnQImage\$|DrawColourChart(TCanvas&, TColourLayout const&)|steady"
  "chart_bench|BM_BarChartOfSevenSchedules\$|TBarLayout::TBarLayout(TBarChartContents const&, int, TCanvas const&)|steady"
  "chart_bench|BM_BarChartOfSevenSchedules\$|DrawBarChart(TCanvas&, TBarLayout const&)|steady"
  "chart_bench|BM_Ta71ColourLayout/812/498\$|TColourLayout::TColourLayout(TSchedule const&, TColourChartOptions const&, int, int, TCanvas const&)|steady"
  "chart_bench|BM_Ta71ColourPaint/812/498\$|DrawColourChart(TCanvas&, TColourLayout const&)|steady"
)

# The function's calls and inclusive instructions in one run under callgrind: "calls instructions".
calls_and_cost() {
  local build="$1" binary="$2" filter="$3" function="$4" out
  shift 4
  out="$work/callgrind.out"
  valgrind --tool=callgrind --compress-strings=no --compress-pos=no --callgrind-out-file="$out" \
    "$build/bin/$binary" --benchmark_filter="$filter" "$@" >/dev/null 2>&1
  awk -v want="$function" '
    # By its prefix, only the function itself: not a lambda nor a clone inside it.
    function wanted(name) {
      if (index(want, "(")) return name == want
      return index(name, want "(") == 1 && name ~ /\)$/ && name !~ /\)::/
    }
    /^cfn=/ { callee = substr($0, 5); next }
    /^calls=/ { split($0, field, /[= ]/); count = field[2]; pending = 1; next }
    pending { if (wanted(callee)) { calls += count; cost += $2 } pending = 0 }
    END { printf "%d %.0f\n", calls, cost }
  ' "$out"
}

per_call() {
  local build="$1" binary="$2" filter="$3" function="$4" method="$5" few many
  if [ "$method" = mean ]; then
    calls_and_cost "$build" "$binary" "$filter" "$function" --benchmark_min_time=0.1 \
      | awk '$1 == 0 { print "none"; exit 1 } { printf "%.0f\n", $2 / $1 }'
  else
    few=$(calls_and_cost "$build" "$binary" "$filter" "$function" --benchmark_min_time=1e-9 --benchmark_repetitions=3)
    many=$(calls_and_cost "$build" "$binary" "$filter" "$function" --benchmark_min_time=1e-9 --benchmark_repetitions=13)
    awk -v few="$few" -v many="$many" 'BEGIN {
      split(few, a, " "); split(many, b, " ")
      if (b[1] <= a[1]) { print "none"; exit 1 }
      printf "%.0f\n", (b[2] - a[2]) / (b[1] - a[1]) }'
  fi
}

if [ -z "$after" ]; then
  printf '| benchmark | function | instructions per call |\n|---|---|---:|\n'
else
  printf '| benchmark | function | before | after | ratio |\n|---|---|---:|---:|---:|\n'
fi
# The backquotes in the rows are Markdown's.
# shellcheck disable=SC2016
for entry in "${cases[@]}"; do
  IFS='|' read -r binary filter function method <<<"$entry"
  name="${filter%\$}${method/steady/}"
  name="${name/%mean/ (mean)}"
  first=$(per_call "$before" "$binary" "$filter" "$function" "$method")
  if [ -z "$after" ]; then
    printf '| %s | `%s` | %s |\n' "$name" "${function%%(*}" "$first"
  else
    second=$(per_call "$after" "$binary" "$filter" "$function" "$method")
    printf '| %s | `%s` | %s | %s | %s |\n' "$name" "${function%%(*}" "$first" "$second" \
      "$(awk "BEGIN { printf \"%.3f\", $second / $first }")"
  fi
done
