#!/usr/bin/env bash
# Builds what playing needs (release) and starts the game in a window; without a display it runs
# headless for a few frames (or, with --script, to the script's end). Tests, benchmarks and fuzz
# targets are left to scripts/test.sh.
#
# --test-game-server (taken here, not passed on) also starts the loopback game server of the tests
# and points the host at it, e.g. to watch the new player's road against a server:
#   scripts/play.sh --test-game-server --script scripts/play_through.taps --writable /tmp/road
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

with_server=0
has_script=0
args=()
for arg in "$@"; do
  case "$arg" in
    --test-game-server) with_server=1 ;;
    --script|--script=*) has_script=1; args+=("$arg") ;;
    *) args+=("$arg") ;;
  esac
done

# The host, the game library the Java side loads, the Java classes and the finished asset tree.
targets=(dunevar-host dunevar dunevar_java rq_assets)
((with_server)) && targets+=(dunevar-test-server)
"$root/scripts/setup.sh" release "${targets[@]}"
host="$root/build/release/host/dunevar-host"

if ((with_server)); then
  server_out=$(mktemp)
  # Bounded by itself too (--seconds), should this script be killed before its trap runs.
  "$root/build/release/tests/support/dunevar-test-server" --seconds 7200 >"$server_out" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$server_out"' EXIT
  address=
  for _ in $(seq 100); do
    address=$(sed -n 's/^test game server: \(127\.0\.0\.1:[0-9]*\)$/\1/p' "$server_out")
    [ -n "$address" ] && break
    sleep 0.1
  done
  if [ -z "$address" ]; then
    echo "==> the loopback game server did not start" >&2
    exit 1
  fi
  echo "==> loopback game server at $address"
  args+=(--server "$address")
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if ((has_script)); then
    echo "==> no display found: running headless to the script's end"
    "$host" --headless "${args[@]}"
  else
    # Long enough for the splash, the start-up's server list (or its failure) and the main menu.
    echo "==> no display found: running headless for 420 frames"
    "$host" --headless --frames 420 "${args[@]}"
  fi
else
  echo "==> starting the game"
  "$host" "${args[@]}"
fi
