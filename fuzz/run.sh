#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and fuzzes each one for a bounded time.
#
#   fuzz/run.sh [seconds-per-target] [target...]
#
# Default: 60 seconds for each of parameters_fuzz, xml_escape_fuzz,
# pattern_match_fuzz, const_string_order_fuzz and filter_fuzz. The build
# goes to build/fuzz (or $ORVEX_FUZZ_BUILD_DIR); the corpus that grows goes to
# <build>/fuzz/<target>.work/corpus, a failing input to
# <build>/fuzz/<target>.work/artifacts/. To keep a failure as a regression
# case, fix it and copy the input into fuzz/corpus/<target>/ under a name
# saying what it caught: the CTest run (label "fuzz") replays that corpus.
# Replay one input: <build>/fuzz/<target> <file>. ORVEX_FUZZ_CXX names
# another clang++ than the one on the PATH.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_FUZZ_BUILD_DIR:-"$root/build/fuzz"}
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parameters_fuzz xml_escape_fuzz pattern_match_fuzz const_string_order_fuzz filter_fuzz)

CXX=${ORVEX_FUZZ_CXX:-clang++} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVEX_FUZZ=ON -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  work="$build/fuzz/$target.work"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== $target: $seconds s"
  if (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" corpus "$root/fuzz/corpus/$target"); then
    echo "== $target: no failure"
  else
    echo "== $target: FAILED, input in $work/artifacts/"
    status=1
  fi
done
exit $status
