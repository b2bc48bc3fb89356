#!/usr/bin/env bash
# Builds the game (release) and starts it in a window; without a display it runs headless for a few frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" release
host="$root/build/release/host/dunevar-host"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "==> no display found: running headless for 120 frames"
  exec "$host" --headless --frames 120 "$@"
fi
echo "==> starting the game"
exec "$host" "$@"
