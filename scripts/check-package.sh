#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), unpacks it into a temporary
# root and checks it: every installed file is there, lintian finds no error,
# the desktop entry, the AppStream file and the man pages are valid, and the
# unpacked programs answer --help and --version and find their shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
deb="$(OUT_DIR="$tmp" bash scripts/package.sh)"
root="$tmp/root"
dpkg-deb -x "$deb" "$root"

app_id="$(sed -n 's/^VASTOR_APP_ID:STRING=//p' "${BUILD_DIR:-build}/CMakeCache.txt")"
failures=0
fail() { echo "check-package: $*" >&2; failures=$((failures + 1)); }

expected=(
  usr/bin/vastor
  usr/bin/vastor-cli
  usr/share/vastor/lua.txt
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/mime/packages/vastor.xml
  usr/share/man/man1/vastor.1.gz
  usr/share/man/man1/vastor-cli.1.gz
  usr/share/bash-completion/completions/vastor-cli
  usr/share/doc/vastor/copyright
  usr/share/doc/vastor/changelog.gz
)
for icon in src/gui/resources/icon-*.png; do
  size="${icon##*/icon-}"; size="${size%.png}"
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/vastor.png")
done
for icon in src/gui/resources/type[1235]-*.png; do
  name="${icon##*/type}"; number="${name%%-*}"; size="${name#*-}"; size="${size%.png}"
  case "$number" in 1) ext=grp ;; 2) ext=idx ;; 3) ext=pic ;; 5) ext=imz ;; esac
  expected+=("usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-vastor-$ext.png")
done
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "missing from the package: /$f"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream.log" 2>&1 \
  || { cat "$tmp/appstream.log" >&2; fail "appstreamcli rejects the metainfo file"; }
for page in vastor vastor-cli; do
  text="$(MANWIDTH=100 man -l "$root/usr/share/man/man1/$page.1.gz" 2>"$tmp/man.log" || true)"
  [ -s "$tmp/man.log" ] && { cat "$tmp/man.log" >&2; fail "man warns about $page.1"; }
  grep -q -- '--ini' <<<"$text" || fail "the man page of $page does not name --ini"
done

# The programs run from the unpacked root, without a display.
cli="$root/usr/bin/vastor-cli"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${BUILD_DIR:-build}/CMakeCache.txt")"
for program in vastor vastor-cli; do
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version 2>&1)" || fail "$program --version fails"
  [ "$out" = "$program $version" ] || fail "$program --version says '$out', not '$program $version'"
done
help="$("$cli" --help || true)"
manual="$(MANWIDTH=200 man -l "$root/usr/share/man/man1/vastor-cli.1.gz" 2>/dev/null || true)"
completion="$(cat "$root/usr/share/bash-completion/completions/vastor-cli" 2>/dev/null || true)"
for verb in $(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p; s/^  \([a-z][a-z-]*\)$/\1/p' <<<"$help" | sort -u); do
  grep -qw -- "$verb" <<<"$manual" || fail "the man page of vastor-cli lacks the verb $verb"
  grep -qw -- "$verb" <<<"$completion" || fail "the bash completion lacks the verb $verb"
done
# The play-script import finds the converter under the install prefix.
"$cli" make-demo "$tmp/demo" >/dev/null || fail "the unpacked vastor-cli cannot make the demo"
: >"$tmp/play.txt"
"$cli" --ini "$tmp/demo/Vastor.ini" import-script "$tmp/play.txt" >/dev/null 2>"$tmp/import.log" || true
! grep -q 'no lua.txt was found' "$tmp/import.log" \
  || fail "the unpacked vastor-cli does not find its lua.txt: $(cat "$tmp/import.log")"

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >"$tmp/lintian.log" 2>&1 \
  || { cat "$tmp/lintian.log" >&2; fail "lintian reports errors"; }
grep '^[EW]:' "$tmp/lintian.log" || true

[ "$failures" -eq 0 ] || { echo "check-package: $failures problem(s) in $(basename "$deb")" >&2; exit 1; }
echo "check-package: $(basename "$deb") is complete and clean"
