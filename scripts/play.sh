#!/usr/bin/env bash
# Builds what playing needs (release) and starts the game in a window; without a display it runs
# headless for a few frames. Tests, benchmarks and fuzz targets are left to scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The host, the game library the Java side loads, the Java classes and the finished asset tree.
"$root/scripts/setup.sh" release dunevar-host dunevar dunevar_java rq_assets
host="$root/build/release/host/dunevar-host"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Long enough for the splash, the start-up's server list (or its failure) and the main menu.
  echo "==> no display found: running headless for 420 frames"
  exec "$host" --headless --frames 420 "$@"
fi
echo "==> starting the game"
exec "$host" "$@"
