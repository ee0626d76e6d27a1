#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libx11-dev libgl-dev
  fonts-liberation2 xvfb xauth x11-utils x11-apps netpbm
  python3-dbusmock dbus-daemon poppler-utils
  qtkeychain-qt6-dev libsecret-1-0 gnome-keyring libsecret-tools
  librsvg2-bin desktop-file-utils appstream dpkg-dev file
  openbox trayer tint2 xdotool wmctrl xclip qt6-translations-l10n lintian
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installiere: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
