#!/usr/bin/env bash
# Makes the Debian package of the build in $BUILD_DIR (default build/),
# building the programs and their installed files first when needed, and
# writes the .deb into $OUT_DIR (default the build folder). Prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="${OUT_DIR:-$build}"
# Only what the package holds; the tests are not needed for it.
bash scripts/build.sh --target vastor vastor-cli vastor_lua_script vastor_install_files >/dev/null
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# CPack works in a folder of its own, so nothing of an earlier run is packed.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
deb=("$work"/*.deb)
[ -f "${deb[0]}" ] || { echo "package.sh: cpack made no package" >&2; cat "$work/cpack.log" >&2; exit 1; }
mv "${deb[0]}" "$out/"
echo "$out/$(basename "${deb[0]}")"
