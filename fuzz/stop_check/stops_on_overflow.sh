#!/usr/bin/env bash
# The planted overflow must stop the fuzzer: a non-zero status, UndefinedBehaviorSanitizer's
# report, and the input that did it kept as a crash file. The seed (one byte) does not overflow;
# the fuzzer has to grow an input of two bytes.
# Usage: stops_on_overflow.sh PROBE WORK_DIR
set -uo pipefail
probe=${1:?probe} work=${2:?work dir}
rm -rf "$work"
mkdir -p "$work/corpus" "$work/found"
printf 'a' >"$work/corpus/seed"
"$probe" -max_total_time=20 -artifact_prefix="$work/found/" "$work/corpus" >"$work/log" 2>&1
status=$?
cat "$work/log"
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
((status != 0)) || fail "the fuzzer went on past the overflow (status 0)"
grep -q "runtime error: signed integer overflow" "$work/log" || fail "no overflow was reported"
kept=("$work"/found/crash-*)
[ -f "${kept[0]}" ] || fail "the input was not kept"
(($(stat -c %s "${kept[0]}") >= 2)) || fail "the kept input is not the one that overflows"
echo "the overflow stopped the fuzzer (status $status); its input is kept in ${kept[0]}"
