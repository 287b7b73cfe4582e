#!/usr/bin/env bash
# Installs every Debian package Vastor needs to build, test and run.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache git
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-qpa-plugins qt6-translations-l10n
  libicu-dev liblua5.1-0-dev zlib1g-dev
  libfreexl-dev libgsf-1-dev libxlsxwriter-dev libreoffice-calc-nogui
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-wqy-microhei openbox xdotool
  shared-mime-info desktop-file-utils xdg-utils
  dpkg-dev fakeroot lintian appstream man-db help2man
  clang libclang-rt-14-dev
  locales
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" && continue
  # A desktop's full Calc serves the spreadsheet routes as well (and opens the
  # exported workbook for the user); the headless one conflicts with it and
  # would remove it.
  [ "$p" = libreoffice-calc-nogui ] && installed libreoffice-calc && continue
  missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi

# The tests read the system's messages as a Chinese desktop shows them.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
