#!/usr/bin/env bash
# Fuzzes one libFuzzer target for a few seconds from its seed corpus, as CI does beside the
# corpus replays. New inputs go to a scratch folder, never into the seed corpus; an input that
# stops the target (a crash, a sanitizer report, a leak, a time-out) is kept in OUT_DIR.
# Usage: run_briefly.sh TARGET CORPUS OUT_DIR SECONDS
set -euo pipefail
target=${1:?target} corpus=${2:?corpus} out=${3:?out dir} seconds=${4:?seconds}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
"$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$out/" "$scratch" "$corpus" || status=$?
if ((status != 0)); then
  echo "==> $(basename "$target") stopped (status $status); the input is kept in $out" >&2
fi
exit "$status"
