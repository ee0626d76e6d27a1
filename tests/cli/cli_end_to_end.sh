#!/usr/bin/env bash
# tarivo-cli as a user runs it: exit status, standard output and standard error.
set -u
cli=${TARIVO_CLI:?TARIVO_CLI names the tarivo-cli binary}
failures=0

expect() {  # expect NAME STATUS STDOUT-PATTERN STDERR-PATTERN -- ARGS...
  local name=$1 status=$2 out_pattern=$3 err_pattern=$4
  shift 5
  local out err code
  out=$("$cli" "$@" 2>/tmp/tarivo-cli-err.$$)
  code=$?
  err=$(cat /tmp/tarivo-cli-err.$$)
  rm -f /tmp/tarivo-cli-err.$$
  if [[ $code -ne $status ]] || ! grep -qE -- "$out_pattern" <<<"$out" ||
     ! grep -qE -- "$err_pattern" <<<"$err"; then
    echo "FAIL $name: status $code, stdout '$out', stderr '$err'"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect example 0 'Logzeile:    Mo\. 15\.03\.1999 14:05:33 14:22:10 00:16:37 C N  12   1,45 Internet' '^$' -- \
  rate --start "15.03.1999 14:05:33" --duration 0:16:37 --name Internet
expect json 0 '^\{"betrag":"1,45",.*"log_line":"Mo\. 15\.03\.1999' '^$' -- \
  rate --start "15.03.1999 14:05:33" --duration 0:16:37 --json
expect bad-zone 2 '^$' '--zone' -- rate --start "15.03.1999 14:05:33" --duration 0:16:37 --zone Mond
expect no-command 2 '^$' 'Befehl fehlt' --
expect unknown-command 2 '^$' "unbekannter Befehl 'raten'" -- raten
expect help 0 'rate' '^$' -- --help
expect rate-help 0 '--tick-ms' '^$' -- rate --help
expect chart 0 '^00:00-02:00  240$' '^$' -- chart --zone City --tag werktag --darstellung 0
expect chart-json 0 '^\{"bars":\[\{"from":"00:00","to":"24:00","label":"3,63","fraction":1\}\]\}$' '^$' -- \
  chart --zone 01908 --tag werktag --darstellung 1 --json
expect chart-bad-day 2 '^$' '--tag' -- chart --zone City --tag sonntag --darstellung 0
expect chart-missing 2 '^$' '--darstellung fehlt' -- chart --zone City --tag werktag
# A day between the holidays, by its date: the rules the meter uses that day.
expect chart-date 0 '^09:00-12:00  60$' '^$' -- chart --zone Region50 --date 28.12.1998 --darstellung 0
expect chart-bad-date 2 '^$' '--date' -- chart --zone Region50 --date 31.02.1999 --darstellung 0

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# The window program's settings beside the logs: no subcommand reads them for writing.
printf '[History]\r\n0=Arcor\r\n[Konfiguration]\r\nZone=City\r\n' >"$folder/tarivo.INI"
cp "$folder/tarivo.INI" "$folder/settings-before"
expect rate-log 0 'Internet' '^$' -- \
  rate --start "15.03.1999 14:05:33" --duration 0:16:37 --name Internet --log "$folder/t.LOG"
expect summary 0 'DM:             1,45' '^$' -- summary "$folder/t.LOG" --today 20.03.1999
expect summary-missing 1 '^$' 'Fehler beim Lesen der Logdatei!' -- summary "$folder/fehlt.LOG"
# Paths that are no regular files are refused, not replaced; output that cannot be written
# fails; a simulated line in a folder that is missing is reported.
mkfifo "$folder/fifo.LOG"
ln -s "$folder/nirgends" "$folder/link.LOG"
expect log-fifo 1 '' 'Fehler beim Anlegen der Logdatei!' -- \
  rate --start "15.03.1999 14:05:33" --duration 0:00:10 --log "$folder/fifo.LOG"
expect log-dangling-link 1 '' 'Fehler beim Anlegen der Logdatei!' -- \
  rate --start "15.03.1999 14:05:33" --duration 0:00:10 --log "$folder/link.LOG"
expect summary-fifo 1 '^$' 'Fehler beim Lesen der Logdatei!' -- summary "$folder/fifo.LOG"
[[ -p "$folder/fifo.LOG" && -L "$folder/link.LOG" && ! -e "$folder/nirgends" ]] ||
  { echo "FAIL hostile paths were replaced"; failures=$((failures + 1)); }
if "$cli" rate --start "15.03.1999 14:05:33" --duration 0:00:10 >/dev/full 2>/dev/null; then
  echo "FAIL output to a full disk reported success"; failures=$((failures + 1))
else
  echo "ok   dev-full"
fi
for help in --help -h; do
  if "$cli" "$help" >/dev/full 2>/dev/null; then
    echo "FAIL help $help to a full disk reported success"; failures=$((failures + 1))
  else
    echo "ok   help $help to dev-full"
  fi
done
# A head cut short and a line whose figures do not read: export refuses as summary does.
printf 'WT: Datum:     Login:   Logout:  Dauer:   Z T GE: DM:    Verbindung:\r\nDi. 02.03.1999 10:00:00 10:01:00 zehn     C V   1   0,12\r\n' \
  >"$folder/kaputt.LOG"
expect export-damaged 1 '^$' "Zeile 2: 'zehn    ' ist keine gültige Zeit" -- export "$folder/kaputt.LOG" --csv
expect summary-damaged 1 '^$' "'zehn    ' ist keine gültige Zeit" -- summary "$folder/kaputt.LOG"
# What killed saves left beside the log goes before the next replay writes there.
printf '1=geheim\r\n' >"$folder/tarivo.INI.tmp-Ab12Cd"
printf 'x' >"$folder/t.ERR.tmp-Zz9Zz9"
touch -d '-1 hour' "$folder/tarivo.INI.tmp-Ab12Cd" "$folder/t.ERR.tmp-Zz9Zz9"
expect rate-log-again 0 'Internet' '^$' -- \
  rate --start "16.03.1999 14:05:33" --duration 0:00:10 --name Internet --log "$folder/t.LOG"
if compgen -G "$folder/*.tmp-*" >/dev/null; then
  echo "FAIL temporaries stay: $(ls "$folder" | grep tmp-)"; failures=$((failures + 1))
else
  echo "ok   temporaries removed"
fi
expect sim-missing-folder 1 '^$' 'nicht beschreibbar' -- sim dial Internet --dir "$folder/fehlt/nicht"
expect advise 0 'Wie protokolliert +13 +1,57' '^$' -- advise "$folder/t.LOG"
expect advise-bad-fee 2 '^$' '--fee' -- advise "$folder/t.LOG" --fee mond=1,00
expect advise-missing 1 '^$' 'Fehler beim Lesen der Logdatei!' -- advise "$folder/fehlt.LOG"
expect summary-bad-option 2 '^$' '--starttag' -- summary "$folder/t.LOG" --starttag 0

if cmp -s "$folder/tarivo.INI" "$folder/settings-before"; then
  echo "ok   settings untouched"
else
  echo "FAIL tarivo.INI changed: $(tr '\r\n' '  ' <"$folder/tarivo.INI")"; failures=$((failures + 1))
fi

# Rulesets: those that come with the program, checked and metered; a faulty one refused
# with its line, and every command that takes one refuses it.
shipped=$(dirname "$cli")/Tarife
printf 'name=Kaputt\ndefault=(0.12,90)\non (monday) between (8:00..25:00) use (0.1,60)\n' \
  >"$folder/kaputt.rst"
expect ruleset-check 0 'citycall\.rst: in Ordnung' '^$' -- ruleset check "$shipped/citycall.rst" \
  "$shipped/beispiel-sparvorwahl.rst" "$shipped/beispiel-onlinedienst.rst"
expect ruleset-check-refused 1 'kaputt\.rst: abgelehnt, Zeile 3: die Uhrzeit „25:00“' '^$' -- \
  ruleset check "$shipped/citycall.rst" "$folder/kaputt.rst"
expect ruleset-check-missing 1 'fehlt\.rst: abgelehnt, die Datei gibt es nicht' '^$' -- \
  ruleset check "$folder/fehlt.rst"
# A file name with terminal controls is shown with them escaped, never sent raw.
hostile="$folder/$(printf 'a\033[2Jb\rc').rst"
cp "$shipped/citycall.rst" "$hostile"
expect ruleset-check-controls 0 '^.*/a\\x1B\[2Jb\\x0Dc\.rst: in Ordnung$' '^$' -- ruleset check "$hostile"
if "$cli" ruleset check "$hostile" | grep -q $'\033'; then
  echo "FAIL ruleset-check-controls: an escape character reached the terminal"
  failures=$((failures + 1))
fi
expect rate-ruleset 0 'Logzeile:    Sa\. 20\.03\.1999 20:58:00 21:01:00 00:03:00 R R   2   0,24 \[citycall\.rst\]' '^$' -- \
  rate --ruleset "$shipped/citycall.rst" --start "20.03.1999 20:58:00" --duration 0:03:00
expect rate-ruleset-euro 0 '^\{"betrag":"0,050",.*"einheiten":"1",' '^$' -- \
  rate --ruleset "$shipped/beispiel-onlinedienst.rst" --start "20.03.1999 20:58:00" --duration 0:02:59 --json
expect rate-ruleset-refused 2 '^$' '--ruleset: .*kaputt\.rst, Zeile 3' -- \
  rate --ruleset "$folder/kaputt.rst" --start "20.03.1999 20:58:00" --duration 0:03:00
# A tariff of the data moved: the format page's example, with the bytes spread over the
# connection or read from a trace of the line's counters.
printf 'name=Daten\ndefault=(0,0)\nvolume=(0.09,102400)\nper_day=0.49\n' >"$folder/daten.rst"
expect ruleset-check-volume 0 'daten\.rst: in Ordnung' '^$' -- ruleset check "$folder/daten.rst"
expect rate-ruleset-volume 0 'Logzeile:    Mo\. 21\.12\.2026 10:00:00 10:05:00 00:05:00 R R   4   0,76 \[daten\.rst\] \{E=250000 S=0\}' '^$' -- \
  rate --ruleset "$folder/daten.rst" --start "21.12.2026 10:00:00" --duration 0:05:00 --received 250000
printf '# Sekunden Empfangen Gesendet\n10 100000 400\n200 250000 1000\n' >"$folder/spur.txt"
expect rate-ruleset-trace 0 '"einheiten":"4",.*"empfangen":250000,"gesendet":1000' '^$' -- \
  rate --ruleset "$folder/daten.rst" --start "21.12.2026 10:00:00" --duration 0:05:00 --traffic "$folder/spur.txt" --json
# The advisor prices the data tariff's line again to the same figures; a line without
# bytes it takes at its logged amount, and says so.
rm -f "$folder/daten.LOG"
printf 'name=Daten DM\ncurrency_symbol=DM\ndefault=(0,0)\nvolume=(0.09,102400)\nper_day=0.49\n' \
  >"$folder/daten-dm.rst"
"$cli" rate --ruleset "$folder/daten-dm.rst" --start "21.12.2026 10:00:00" --duration 0:05:00 \
  --received 250000 --log "$folder/daten.LOG" >/dev/null
"$cli" rate --zone City --start "21.12.2026 16:00:00" --duration 0:01:00 --log "$folder/daten.LOG" >/dev/null
expect advise-volume 0 '^Tarifdatei: Daten DM +5 +0,88 ' '^$' -- \
  advise "$folder/daten.LOG" --ruleset "$folder/daten-dm.rst" --today 21.12.2026
expect advise-volume-without-bytes 0 '1 Zeile ohne Datenmenge: nach Datenvolumen nicht nachzurechnen' '^$' -- \
  advise "$folder/daten.LOG" --ruleset "$folder/daten-dm.rst" --today 21.12.2026
printf '10 100000 400\n5 250000 1000\n' >"$folder/spur-kaputt.txt"
expect rate-trace-refused 2 '^$' 'spur-kaputt\.txt, Zeile 2: die Sekunden steigen nicht' -- \
  rate --ruleset "$folder/daten.rst" --start "21.12.2026 10:00:00" --duration 0:05:00 --traffic "$folder/spur-kaputt.txt"
expect rate-ruleset-and-zone 2 '^$' 'schließen einander aus' -- \
  rate --ruleset "$shipped/citycall.rst" --zone City --start "20.03.1999 20:58:00" --duration 0:03:00
expect chart-ruleset 0 '^09:00-18:00  90$' '^$' -- \
  chart --ruleset "$shipped/citycall.rst" --date 22.03.1999 --darstellung 0
expect chart-ruleset-no-date 2 '^$' '--ruleset braucht --date' -- \
  chart --ruleset "$shipped/citycall.rst" --tag werktag --darstellung 0
rm -f "$folder/r.LOG"
"$cli" rate --start "22.03.1999 10:00:00" --duration 0:30:00 --log "$folder/r.LOG" >/dev/null
"$cli" rate --ruleset "$shipped/beispiel-sparvorwahl.rst" --start "22.03.1999 20:00:00" \
  --duration 0:10:00 --log "$folder/r.LOG" --name Internet >/dev/null
# The City Call line: 20 units; the ruleset's line: 10 minutes from 20:00 in City Call's
# 150-second units, 4.
expect advise-ruleset 0 'Tarifdatei: City Call 1998/99 \(Tarifdatei\) +24 +2,90 ' '^$' -- \
  advise "$folder/r.LOG" --ruleset "$shipped/citycall.rst"
printf 'name=Billig\ndefault=(0.01,60)\n' >"$folder/billig.rst"
# A tariff in dollars is no comparison to amounts in DM: listed apart, without a
# difference, and never the cheapest.
expect advise-ruleset-cheapest 0 '^Günstigste: Tarifdatei: City Call 1998/99 \(Tarifdatei\) +24 +2,90 ' '^$' -- \
  advise "$folder/r.LOG" --einheiten 0 --ruleset "$shipped/citycall.rst" --ruleset "$folder/billig.rst"
expect advise-ruleset-apart 0 '^Tarifdatei: Billig \(in \$\) +40 +0,40 +0,00 +0,40 +–$' '^$' -- \
  advise "$folder/r.LOG" --einheiten 0 --ruleset "$shipped/citycall.rst" --ruleset "$folder/billig.rst"

# A size limit (ulimit -f) that the tail crosses: the short write is taken back instead of
# killing the writer mid-line, the log ends with the head, the marker holds the final
# figures, and the next writer completes the line with them.
limited=$folder/limit.LOG
printf '%s\r\n' "$(head -c 70 <<<'WT: Datum:     Login:   Logout:  Dauer:   Z T GE: DM:    Verbindung:')" >"$limited"
while (($(stat -c %s "$limited") < 1900)); do
  printf 'Mo. 15.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24\r\n' >>"$limited"
done
pad=$((2048 - 24 - 10 - $(stat -c %s "$limited") - 60))
printf 'Mo. 15.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24 %s\r\n' "$(head -c "$pad" </dev/zero | tr '\0' x)" >>"$limited"
limit_status=0
bash -c 'ulimit -f 2; exec "$0" rate --start "16.03.1999 11:00:00" --duration 0:20:00 --log "$1"' \
  "$cli" "$limited" >"$folder/limit.out" 2>&1 || limit_status=$?
if ((limit_status == 1)) && grep -q 'Fehler beim Schreiben der Logdatei' "$folder/limit.out" &&
   [[ $(tail -c 24 "$limited") == 'Di. 16.03.1999 11:00:00 ' ]] &&
   grep -q '^11:20:00 00:20:00 C V  14 ' "$folder/limit.ERR"; then
  echo "ok   size-limit"
else
  echo "FAIL size-limit: status $limit_status, $(cat "$folder/limit.out"), end '$(tail -c 60 "$limited")', marker '$(cat "$folder/limit.ERR" 2>&1)'"
  failures=$((failures + 1))
fi
"$cli" rate --start "16.03.1999 12:00:00" --duration 0:01:00 --log "$limited" >/dev/null 2>&1
if grep -q $'^Di\\. 16\\.03\\.1999 11:00:00 11:20:00 00:20:00 C V  14 .*\r$' "$limited"; then
  echo "ok   size-limit-repaired"
else
  echo "FAIL size-limit-repaired: $(tail -n 3 "$limited")"
  failures=$((failures + 1))
fi

# A log cut by another program (at a line's end) while summary and export read it: either
# they read it whole before, or they say that it was cut; never a damaged line of zeros.
big=$folder/big.LOG
{
  head -n 1 "$limited"
  printf 'Mo. 15.03.1999 10:00:00 10:01:40 00:01:40 C V   2   0,24\r\n%.0s' {1..1000}
} >"$big.part"
for ((i = 0; i < 200; i++)); do tail -n +2 "$big.part"; done | cat <(head -n 1 "$big.part") - >"$big.orig"
cut_wrong=0
for ((round = 0; round < 60; round++)); do
  cp "$big.orig" "$big"
  command=summary
  ((round % 2)) && command="export --csv"
  # shellcheck disable=SC2086
  "$cli" $command "$big" >/dev/null 2>"$folder/cut.err" &
  reader=$!
  # At moments through the reading, in its second half (the moment only decides which of
  # the two is seen).
  sleep "0.00$((round % 10))"
  truncate -s $((70 + (100000 + round * 997 % 99000) * 58)) "$big"
  wait "$reader" || grep -q 'gekürzt' "$folder/cut.err" || { cut_wrong=$((cut_wrong + 1)); cat "$folder/cut.err"; }
done
if ((cut_wrong == 0)); then
  echo "ok   log-cut-while-read"
else
  echo "FAIL log-cut-while-read: $cut_wrong of 60 said something else"
  failures=$((failures + 1))
fi

# A connection of 999 hours in one-second steps needs no more memory than a short one
# without --units (3.6 million steps kept would take some 300 MB).
printf 'name=Sekunde\ndefault=(0.01,1)\n' >"$folder/sekunde.rst"
# The peak memory of the process (its resident set), as the kernel counts it for children.
ASAN_OPTIONS=${ASAN_OPTIONS:-}
peak_kib=$(python3 -c '
import resource, subprocess, sys
out = subprocess.run(sys.argv[1:], capture_output=True, text=True).stdout
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss if "R R 3596400 35964,00" in out else -1)
' "$cli" rate --ruleset "$folder/sekunde.rst" --start "17.03.1999 10:00:00" --duration 999:00:00)
# Under the address sanitizer freed memory is held back: only the line counts there.
if ((peak_kib > 0 && (peak_kib < 150000) || (peak_kib > 0) && ${#ASAN_OPTIONS})); then
  echo "ok   rate-flat-memory"
else
  echo "FAIL rate-flat-memory: peak $peak_kib KiB for a call of 999 hours (or a wrong line)"
  failures=$((failures + 1))
fi

sim=$folder/sim
mkdir -p "$sim"
printf '[Internet]\r\nVerbindungsaufbau=1\r\n[Besetzt]\r\nVerbindungsaufbau=0\r\nFehler=676\r\nFehlversuche=1\r\n' \
  >"$sim/simnet-phonebook.ini"
expect sim-dial 0 'Wähle Internet' '^$' -- sim dial Internet --dir "$sim"
expect sim-dialing 0 'Internet  wählt' '^$' -- sim status --dir "$sim"
sleep 1.1
expect sim-connected 0 'Internet  verbunden' '^$' -- sim status --dir "$sim"
expect sim-hangup 0 'Aufgelegt: 1 Verbindung' '^$' -- sim hangup Internet --dir "$sim"
expect sim-busy 0 'Wähle Besetzt' '^$' -- sim dial Besetzt --dir "$sim"
expect sim-busy-status 0 'Besetzt  Fehler 676: Die Leitung ist besetzt\.' '^$' -- sim status --dir "$sim"
expect sim-unknown 2 '^$' "'Nix': kein Eintrag" -- sim dial Nix --dir "$sim"
# A password never on the command line: from standard input or the environment.
printf '[Geschuetzt]\r\nVerbindungsaufbau=0\r\nPasswort=geheim\r\n' >>"$sim/simnet-phonebook.ini"
expect sim-password-argument 2 '^$' 'kann jeder Benutzer lesen' -- \
  sim dial Geschuetzt --password geheim --dir "$sim"
"$cli" sim hangup --dir "$sim" >/dev/null
printf 'falsch\n' | "$cli" sim dial Geschuetzt --password-stdin --dir "$sim" >/dev/null
expect sim-password-wrong 0 'Geschuetzt  Fehler' '^$' -- sim status --dir "$sim"
"$cli" sim hangup --dir "$sim" >/dev/null
printf 'geheim\r\n' | "$cli" sim dial Geschuetzt --password-stdin --dir "$sim" >/dev/null
expect sim-password-stdin 0 'Geschuetzt  (wählt|verbunden)' '^$' -- sim status --dir "$sim"
"$cli" sim hangup --dir "$sim" >/dev/null
TARIVO_SIM_PASSWORD=geheim "$cli" sim dial Geschuetzt --dir "$sim" >/dev/null
expect sim-password-environment 0 'Geschuetzt  (wählt|verbunden)' '^$' -- sim status --dir "$sim"

echo "$failures failed"
[[ $failures -eq 0 ]]
