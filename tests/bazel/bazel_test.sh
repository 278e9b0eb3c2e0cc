#!/bin/sh
# The library in a real Bazel workspace: a cc_test with shard_count = 3 runs
# every case exactly once across the shards, and bazel test --test_filter
# runs the case it names (with its dependency) and nothing else.
#   bazel_test.sh <source dir> <work dir> <bazel-offline> <version>
# Exits 77 (skipped) when Bazel or the offline wrapper is missing.
set -u
source_dir=$1 work=$2 offline=$3 version=$4

if ! command -v bazel >/dev/null 2>&1; then
  echo "SKIPPED: bazel is not installed (scripts/install-deps installs Debian's bazel-bootstrap; its install failed or was not run)"
  exit 77
fi
if [ ! -x "$offline" ]; then
  echo "SKIPPED: the offline Bazel wrapper $offline is missing"
  exit 77
fi

fail() {
  echo "FAILED: $*"
  exit 1
}

# Everything Bazel writes stays in the work folder: its output base, its
# install base and its idea of the home directory.
workspace=$work/workspace
mkdir -p "$workspace" "$work/home" || fail "cannot make $work"
cp "$(dirname "$0")/workspace/BUILD.bazel" "$(dirname "$0")/workspace/sharded.cpp" "$workspace/" || fail "copy"
cat > "$workspace/WORKSPACE" <<END
workspace(name = "orvex_bazel_consumer")
local_repository(name = "orvex_test", path = "$source_dir")
END
cat > "$workspace/.bazelrc" <<END
startup --output_user_root=$work/user_root
startup --output_base=$work/output_base
build --cxxopt=-std=c++17 --jobs=4 --color=no --curses=no --show_progress_rate_limit=60
test --local_test_jobs=3 --nocache_test_results --test_output=errors
END
export HOME="$work/home"
unset TEST_TOTAL_SHARDS TEST_SHARD_INDEX TESTBRIDGE_TEST_ONLY TEST_SHARD_STATUS_FILE
for variable in $(env | sed -n 's/^\(ORVEX_[A-Za-z0-9_]*\)=.*/\1/p'); do
  unset "$variable"
done
cd "$workspace" || fail "cd $workspace"

# The test cases each shard's log entered, one per line.
entered() {
  for shard in 1 2 3; do
    log=bazel-testlogs/sharded/shard_${shard}_of_3/test.log
    [ -f "$log" ] || fail "no log of shard $shard: $log"
    sed -n 's/^Entering test case "\(.*\)"$/\1/p' "$log"
  done
}

echo "=== bazel test //:sharded"
"$offline" test //:sharded || fail "bazel test //:sharded"
all=$(entered | sort)
expected=$(printf '%s\n' after_first alpha beta first one second three two)
[ "$all" = "$expected" ] || fail "the shards together ran [$(echo $all)], not each case once: [$(echo $expected)]"
for shard in 1 2 3; do
  log=bazel-testlogs/sharded/shard_${shard}_of_3/test.log
  grep -q '^Running [0-9]* test cases\{0,1\}\.\.\.$' "$log" || fail "shard $shard ran nothing:
$(cat "$log")"
  grep -qx "Orvex   : $version" "$log" || fail "shard $shard is not version $version:
$(cat "$log")"
done
# The dependency and its dependent share a shard.
for shard in 1 2 3; do
  log=bazel-testlogs/sharded/shard_${shard}_of_3/test.log
  if grep -qx 'Entering test case "after_first"' "$log"; then
    grep -qx 'Entering test case "first"' "$log" || fail "after_first ran without first in shard $shard"
  fi
done

echo "=== bazel test //:sharded --test_filter=group/after_first"
"$offline" test //:sharded --test_filter=group/after_first || fail "bazel test --test_filter"
filtered=$(entered | sort)
[ "$filtered" = "$(printf '%s\n' after_first first)" ] || fail "--test_filter ran [$(echo $filtered)]"
echo "=== passed"
