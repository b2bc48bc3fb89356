#!/usr/bin/env bash
# Installs whatever packages.txt lists that is missing, then configures and builds one preset:
# everything it builds, or only the targets named.
# Usage: scripts/setup.sh PRESET [TARGET...]
set -euo pipefail
preset=${1:?preset}
shift
targets=("$@")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mapfile -t wanted < <(grep -Ev '^\s*(#|$)' packages.txt)
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "==> installing ${#missing[@]} missing package(s): ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "==> all ${#wanted[@]} packages present"
fi

jobs=$(nproc)
echo "==> configuring ($preset)"
cmake --preset "$preset"
if ((${#targets[@]})); then
  echo "==> building ${targets[*]} ($preset, $jobs jobs)"
  cmake --build --preset "$preset" -j "$jobs" --target "${targets[@]}"
else
  echo "==> building ($preset, $jobs jobs)"
  cmake --build --preset "$preset" -j "$jobs"
fi
