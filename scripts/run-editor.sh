#!/usr/bin/env bash
# Installs what is missing, builds, writes the demo game and starts the editor on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
demo="$PWD/build/demo-game"
./build/bin/vastor-cli make-demo "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/bin/vastor --ini "$demo/Vastor.ini"
fi
exec ./build/bin/vastor --ini "$demo/Vastor.ini"
