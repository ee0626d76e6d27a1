#!/usr/bin/env bash
# The Debian package: built by cpack, its dependencies found from the linked libraries,
# unpacked into a temporary root and run from there.
set -euo pipefail
build=${TARIVO_BUILD:?TARIVO_BUILD names the build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6core6 libqt6dbus6 libqt6multimedia6 libqt6printsupport6 libx11-6 \
  libqt6keychain1 libsecret-1-0; do
  grep -q "$library" <<<"$depends" || { echo "FAIL Depends lacks $library: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/tarivo-cli" rate --start "15.03.1999 14:05:33" --duration 0:16:37 |
  grep -q '^Betrag:      1,45 DM$'
"$work/root/usr/bin/tarivo" --help | grep -q '/N:sim'
test -f "$work/root/usr/share/applications/de.tarivo.Tarivo.desktop"
test -s "$work/root/usr/share/doc/tarivo/copyright"
# Debian's own checker finds no error and no warning in the package.
findings=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep -E '^[EW]: ' || true)
[[ -z $findings ]] || { echo "FAIL lintian: $findings"; exit 1; }
echo "ok   $(basename "$deb"): Depends: $depends"
