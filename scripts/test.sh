#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" debug
echo "==> running the tests"
cd "$root"
ctest --preset debug -j "$(nproc)" "$@"
