#!/usr/bin/env bash
# Configures and builds Vastor into build/ (or $BUILD_DIR), Release with debug info.
# Extra arguments go to cmake --build (e.g. --target test_records); extra
# configure options come from $VASTOR_CMAKE_ARGS (e.g. -DVASTOR_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so a fresh clone elsewhere reuses the cache.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
build="${BUILD_DIR:-build}"
read -r -a extra <<<"${VASTOR_CMAKE_ARGS:-}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${extra[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
