#!/usr/bin/env bash
# Runs the fuzz programs of a `make fuzz` build tree: each target FUZZ_SECONDS long (default 180),
# FUZZ_PARALLEL targets at a time (default 3), in libFuzzer's fork mode, so that a crash, a hang
# (an input running longer than 20 s) or an input needing more than 2 GB is saved and the run goes
# on. Memory of one input is bounded by -rss_limit_mb and -malloc_limit_mb.
#
# Usage: fuzz.sh <build-fuzz> [target...]      (all targets when none is named)
# Corpora grow in <build-fuzz>/fuzz-run/corpus/<target>/, findings land in
# <build-fuzz>/fuzz-run/artifacts/<target>/, each target's log in <build-fuzz>/fuzz-run/logs/.
# The summary gives per target its executions, coverage (cov, ft) and findings; the exit status is
# 1 when anything was found.
set -uo pipefail

build=$(cd "${1:?usage: fuzz.sh <build-fuzz> [target...]}" && pwd)
shift
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-180}
parallel=${FUZZ_PARALLEL:-3}
run=$build/fuzz-run
mkdir -p "$run/seeds" "$run/corpus" "$run/artifacts" "$run/logs" "$run/tmp"
GYB_FUZZ_TMP="$run/tmp" "$build/tests/fuzz/fuzz_seeds" "$run/seeds" "$root" || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

fuzz_one() {
  local name=$1
  local corpus=$run/corpus/$name artifacts=$run/artifacts/$name
  mkdir -p "$corpus" "$artifacts" "$run/seeds/$name"
  local saved=()
  [ -d "$root/tests/fixtures/fuzz/$name" ] && saved=("$root/tests/fixtures/fuzz/$name")
  cd "$run/tmp" && GYB_FUZZ_TMP="$run/tmp" ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$name" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" "$run/seeds/$name" "${saved[@]}" >"$run/logs/$name.log" 2>&1
}

running=0
for name in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then echo "no fuzz target $name"; exit 2; fi
  fuzz_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

found=0
printf '%-14s %12s %8s %8s %s\n' target executions cov ft findings
for name in "${targets[@]}"; do
  log=$run/logs/$name.log
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  execs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
  cov=$(grep -oE 'cov: [0-9]+' <<<"$last" | cut -d' ' -f2)
  ft=$(grep -oE 'ft: [0-9]+' <<<"$last" | cut -d' ' -f2)
  findings=$(find "$run/artifacts/$name" -type f | wc -l)
  [ "$findings" -gt 0 ] && found=1
  printf '%-14s %12s %8s %8s %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$findings"
done
exit $found
