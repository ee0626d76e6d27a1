#!/usr/bin/env bash
# cmake --install into an empty folder: the programs run from there, and the desktop file
# and the AppStream description pass their validators.
set -euo pipefail
build=${TARIVO_BUILD:?TARIVO_BUILD names the build folder}
# The application id the program's notifications and desktop file name give: its desktop
# file and icons are installed under it.
app_id=${APP_ID:?APP_ID names the application id}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/tarivo-cli" rate --start "15.03.1999 14:05:33" --duration 0:16:37 | grep -q '^Betrag:      1,45 DM$'
"$prefix/bin/tarivo" --help | grep -q '/N:sim'
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null
test -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
for size in 16 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "$size x $size"
done
for page in tarivo tarivo-cli; do
  test -s "$prefix/share/man/man1/$page.1.gz"
done
test -s "$prefix/share/doc/tarivo/TARIVO.TXT"
test -s "$prefix/share/doc/tarivo/FAQ.TXT"
# The rulesets that come with the program, where it looks for them from its bin folder.
"$prefix/bin/tarivo-cli" ruleset check "$prefix/share/tarivo/Tarife/citycall.rst" \
  "$prefix/share/tarivo/Tarife/beispiel-sparvorwahl.rst" \
  "$prefix/share/tarivo/Tarife/beispiel-onlinedienst.rst" \
  "$prefix/share/tarivo/Tarife/beispiel-datentarif.rst" >/dev/null
echo "ok   installed into $prefix and validated"
