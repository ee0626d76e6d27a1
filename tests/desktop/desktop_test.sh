#!/usr/bin/env bash
# What a user does with Tarivo on a desktop, end to end: an X session of its own (Xvfb,
# openbox, a tray), tarivo on a simulated line in a temporary folder, driven with xdotool
# through its menu and dialogs. The figures are read from the window's pixels and the log.
#   desktop_test.sh SCENARIO    (the scenarios are the functions scenario_* below)
# TARIVO and TARIVO_CLI name the programs; screenshots go to SCREENSHOTS.
set -u
scenario=${1:?desktop_test.sh SCENARIO}
TARIVO=${TARIVO:?TARIVO names the tarivo binary}
TARIVO_CLI=${TARIVO_CLI:?TARIVO_CLI names the tarivo-cli binary}
screenshots=${SCREENSHOTS:-$PWD/desktop-screenshots}
source "$(dirname "$0")/session.sh"
rm -f "$screenshots/failure-$scenario.png"
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config HOME=$work QT_QPA_PLATFORM=xcb

# The keys of the idle menu: "Verbinden" is the first item, "Regio Call" the eighth.
choose_regio_call() {
  menu Down Down Down Down Down Down Down Down Return
}

dial() {
  local downs=$1
  local keys=(Down Right)
  for ((i = 0; i < downs; i++)); do keys+=(Down); done
  menu "${keys[@]}" Return
}

answer_password() {
  local prompt
  until_true 15 "die Kennwortabfrage erscheint" eval 'prompt=$(tarivo_window_named "wort eingeben$"); [[ -n $prompt ]]'
  xdotool windowactivate --sync "$prompt" 2>/dev/null || xdotool windowfocus --sync "$prompt"
  xdotool type --delay 40 "geheim"
  xdotool key Return
  until_true 15 "die Kennwortabfrage schließt sich" is_hidden "$prompt"
}

# An X session with openbox and trayer, tarivo started in it and its idle window read.
tarivo_on_desktop() {
  start_x
  start_trayer
  prepare_tarivo
  start_tarivo
  remember_idle_window
}

# Dials the entry so many places below "Internet" with the password answered, and waits
# for the meter.
dial_and_meter() {
  dial "$1"
  answer_password
  until_true 20 "der Zähler startet" meter_runs
}

hang_up_from_menu() {
  menu Down Return
}

# The meter runs: its crash marker is beside the log (written when metering begins and
# removed when it ends), and the online time differs from what an idle window shows, and
# goes on. The marker comes first: a window just uncovered by a closed dialog may show
# what lay over it until it is drawn anew, which changes too.
meter_runs() {
  local first second
  [[ -e $work/tarivo.ERR ]] || return 1
  first=$(field hash LblZeit) && [[ $first != "$idle_time" ]] || return 1
  sleep 1.2
  second=$(field hash LblZeit) && [[ $second != "$first" && $second != "$idle_time" ]]
}

remember_idle_window() {
  until_true 10 "das Fenster lässt sich lesen" eval 'idle_time=$(field hash LblZeit)'
}

# The countdown shows black seconds and then, near the unit's end, red ones; units and
# amount advance with the next unit.
watch_a_unit_pass() {
  local units amount now_units now_amount red_pixels black=0 red=0
  until_true 10 "das Fenster lässt sich lesen" eval 'units=$(field hash LblEinheiten) && amount=$(field hash LblBetrag)'
  local deadline=$((SECONDS + 90))
  while ((SECONDS < deadline)); do
    sleep 0.3
    red_pixels=$(field red LblCountDown) && now_units=$(field hash LblEinheiten) &&
      now_amount=$(field hash LblBetrag) || continue
    if ((red_pixels > 20)); then
      ((black)) && red=1
    else
      black=1
    fi
    ((red)) && [[ $now_units != "$units" ]] && break
  done
  ((red)) || fail "der Countdown wird nicht rot"
  [[ $now_units != "$units" ]] || fail "die Einheiten steigen nicht"
  [[ $now_amount != "$amount" ]] || fail "der Betrag steigt nicht"
}

scenario_dial_from_menu() {
  tarivo_on_desktop
  keep_shot_of_menu
  choose_regio_call
  dial_and_meter 0
  watch_a_unit_pass
  shot "$work/tarivo.png" "$window" && keep_shot tarivo-zaehlt.png "$work/tarivo.png"
  # Hung up within the next unit, away from its borders: the log keeps whole seconds, and
  # a line ended just past a unit's start is charged that unit, its replay from the whole
  # seconds not.
  sleep 5
  hang_up_from_menu
  wait_for_log_line 0
  [[ $line == *" 5 V "*" Internet" ]] || fail "Regio Call, Vormittag, Internet erwartet: $line"
  expect_replayed "$line"
  echo "ok   gewählt, gezählt, aufgelegt: $line"
}

keep_shot_of_menu() {
  menu
  shot "$work/menu.png" root
  xdotool key Escape
  until_true 10 "das Menü schließt sich" eval '! popup_open'
  # The window and its menu, cut from the screen.
  local x y
  read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { print x, $4 }')
  pngtopnm "$work/menu.png" | pnmcut -left "$x" -top "$y" -width 290 -height 345 | pnmtopng \
    >"$work/menu-cut.png"
  keep_shot menu.png "$work/menu-cut.png"
}

scenario_busy_redial() {
  start_x
  start_trayer
  prepare_tarivo
  # Redialing is chosen in the options; here it waits three seconds.
  printf '%s\r\n' '[Konfiguration]' 'WahlWdh=1' 'WahlWdhInt=3' >"$work/tarivo.INI"
  start_tarivo
  remember_idle_window
  dial 1
  answer_password
  local redial
  until_true 30 "die Wahlwiederholung erscheint" eval 'redial=$(tarivo_window_named "^Fehler$"); [[ -n $redial ]]'
  # The countdown has said its first second.
  until_true 10 "die Wahlwiederholung zählt" eval '[[ $(xwininfo -id "$redial" 2>/dev/null | awk "/Height:/ { print \$2 }") -gt 0 ]]'
  sleep 1.3
  shot_framed "$work/redial.png" "$redial" && keep_shot wahlwiederholung.png "$work/redial.png"
  # Two dials fail as busy; the third gets through, each redial asked for the password.
  local deadline=$((SECONDS + 90))
  until meter_runs; do
    ((SECONDS < deadline)) || fail "nach der Wahlwiederholung startet kein Zähler"
    if [[ -n $(tarivo_window_named "wort eingeben$") ]]; then answer_password; fi
    sleep 0.2
  done
  sleep 2
  hang_up_from_menu
  wait_for_log_line 0
  [[ $line == *" Besetzt" ]] || fail "Besetzt erwartet: $line"
  expect_replayed "$line"
  echo "ok   besetzt, wiederholt, verbunden: $line"
}

scenario_flaky_line_drops() {
  tarivo_on_desktop
  dial_and_meter 2
  # The line drops after 8 seconds; the meter ends by itself.
  wait_for_log_line 0 40
  [[ $line == *" Wackelig" ]] || fail "Wackelig erwartet: $line"
  expect_replayed "$line"
  echo "ok   die Leitung bricht ab, die Zeile steht: $line"
}

scenario_automatic_hang_up() {
  tarivo_on_desktop
  dial_and_meter 0
  menu a
  local question
  until_true 15 "die Frage nach den Minuten erscheint" eval 'question=$(tarivo_window_named "^Automatisch Auflegen$"); [[ -n $question ]]'
  xdotool windowactivate --sync "$question" 2>/dev/null || true
  xdotool type --delay 40 1
  xdotool key Return
  local duration
  wait_for_log_line 0 150
  read -r _ _ _ _ duration _ <<<"$line"
  [[ $duration > "00:00:59" ]] || fail "vor einer Minute aufgelegt: $line"
  expect_replayed "$line"
  [[ -z $("$TARIVO_CLI" sim status --dir "$work/netz" 2>/dev/null | grep -i verbunden) ]] ||
    fail "die Leitung steht noch"
  echo "ok   nach einer Minute aufgelegt: $line"
}

scenario_killed_while_metering() {
  tarivo_on_desktop
  dial_and_meter 0
  sleep 3
  kill -KILL "$tarivo_pid"
  wait "$tarivo_pid" 2>/dev/null
  sim hangup
  # The message comes before the main window.
  launch_tarivo
  local message
  until_true 30 "die Absturzmeldung erscheint" eval 'message=$(tarivo_window_named "^Tarivo Pro$"); [[ -n $message ]]'
  shot_framed "$work/crash.png" "$message" && keep_shot absturzmeldung.png "$work/crash.png"
  xdotool windowactivate --sync "$message" 2>/dev/null || true
  xdotool key Return
  until_true 30 "das Tarivo-Fenster erscheint nach der Meldung" find_main_window
  wait_for_log_line 0
  [[ $line == *" Internet"* ]] || fail "die abgebrochene Verbindung fehlt: $line"
  [[ ! -e $work/tarivo.ERR ]] || fail "die Marke des Absturzes bleibt liegen"
  echo "ok   abgestürzt, neu gestartet, vervollständigt: $line"
}

scenario_terminated_while_metering() {
  tarivo_on_desktop
  dial_and_meter 0
  sleep 2
  kill -TERM "$tarivo_pid"
  local status
  tarivo_exit_status
  status=$?
  ((status == 0)) || fail "tarivo endet mit $status"
  wait_for_log_line 0 5
  [[ $line == *" Internet" ]] || fail "Internet erwartet: $line"
  expect_replayed "$line"
  echo "ok   SIGTERM beim Zählen, Zeile vollständig: $line"
}

# A second start brings the running copy's window back from the tray, says nothing and
# ends with 0; the running copy goes on.
scenario_second_copy() {
  start_x
  start_trayer
  prepare_tarivo
  start_tarivo
  until_true 20 "das Tarivo-Fenster erscheint" find_main_window
  menu n
  until_true 10 "das Fenster geht in den Infobereich" eval '! find_main_window'
  local status
  (cd "$work" && timeout 20 ./tarivo /N:sim:"$work/netz") >"$work/second.out" 2>"$work/second.err"
  status=$?
  ((status == 0)) || fail "die zweite Kopie endet mit $status: $(cat "$work/second.err")"
  [[ ! -s $work/second.err ]] || fail "die zweite Kopie sagt: $(cat "$work/second.err")"
  until_true 10 "das Fenster kommt nach vorn" find_main_window
  (($(xdotool search --onlyvisible --name '^Tarivo$' | wc -l) == 1)) || fail "zwei Fenster"
  kill -0 "$tarivo_pid" || fail "die erste Kopie ist beendet"
  echo "ok   die zweite Kopie holt das Fenster aus dem Infobereich und endet"
}

scenario_tray_comes_later() {
  start_x
  prepare_tarivo
  start_tarivo
  # Without a tray "Minimieren" must not lose the window.
  menu Up Up Return
  # A few ticks for the window to go, if it goes at all; then it must be back.
  sleep 3
  until_true 10 "ohne Infobereich bleibt das Fenster verschwunden" is_viewable "$window"
  start_trayer
  until_true 20 "das Symbol erscheint im später gestarteten Infobereich" tray_icon >/dev/null
  menu Up Up Return
  until_true 10 "das Fenster geht in den Infobereich" is_hidden "$window"
  local icon
  icon=$(tray_icon)
  xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 80 1
  until_true 10 "ein Doppelklick auf das Symbol holt das Fenster zurück" is_viewable "$window"
  # A tray that ends gives back the window hidden in it.
  menu Up Up Return
  until_true 10 "das Fenster geht wieder in den Infobereich" is_hidden "$window"
  kill "$trayer_pid"
  until_true 20 "ohne Infobereich kommt das Fenster zurück" is_viewable "$window"
  echo "ok   das Symbol kommt und geht mit dem Infobereich, das Fenster bleibt erreichbar"
}

# Under tint2 (taskbar and tray in one panel) the main window has no taskbar entry while
# the tray holds its icon. Two connection programs start with the dial, one minimized,
# one maximized, and end with the hang-up.
scenario_taskbar_and_window_modes() {
  start_x
  start_tint2
  prepare_tarivo
  printf '%s\r\n' '[Internet]' \
    "5=$TEST_WINDOW" '6=0' '7=1' '8=1' "9=Klein $work/" \
    "10=$TEST_WINDOW" '11=0' '12=2' '13=1' "14=Groß $work/" >"$work/tarivo.INI"
  start_tarivo
  until_true 20 "ohne Eintrag in der Taskleiste, solange es den Infobereich gibt" \
    has_state "$window" _NET_WM_STATE_SKIP_TASKBAR
  dial 0
  answer_password
  local small big
  until_true 20 "das Programm für minimiert startet" eval 'small=$(xdotool search --onlyvisible --name "^Klein "); [[ -n $small ]] || small=$(xdotool search --name "^Klein " | head -1); [[ -n $small ]]'
  until_true 20 "das Programm für maximiert startet" eval 'big=$(xdotool search --name "^Gro" | head -1); [[ -n $big ]]'
  until_true 10 "das eine Fenster wird minimiert" has_state "$small" _NET_WM_STATE_HIDDEN
  until_true 10 "das andere Fenster wird maximiert" has_state "$big" _NET_WM_STATE_MAXIMIZED_HORZ
  has_state "$big" _NET_WM_STATE_MAXIMIZED_VERT || fail "nur in der Breite maximiert"
  hang_up_from_menu
  until_true 15 "die Programme enden mit dem Auflegen" eval '! pgrep -f -- "$work/" | grep -qv "^$tarivo_pid\$"'
  echo "ok   keine Taskleiste neben dem Infobereich, Fenstermodi minimiert und maximiert"
}

# A modal window takes the main window from the front, which gives it a new native window
# when it is hidden in the tray and shown again: that one, too, has no taskbar entry. (The
# state is the window manager's, whichever panel shows it.)
scenario_taskbar_after_a_modal_window() {
  start_x
  start_trayer
  prepare_tarivo
  start_tarivo
  until_true 20 "ohne Eintrag in der Taskleiste" has_state "$window" _NET_WM_STATE_SKIP_TASKBAR
  menu o
  local options
  until_true 15 "die Optionen erscheinen" eval 'options=$(tarivo_window_named "Optionen$"); [[ -n $options ]]'
  xdotool windowactivate --sync "$options" 2>/dev/null || true
  xdotool key Escape
  until_true 15 "die Optionen schließen sich" is_hidden "$options"
  menu Up Up Return
  until_true 10 "das Fenster geht in den Infobereich" is_hidden "$window"
  local icon
  until_true 20 "das Symbol ist im Infobereich" eval 'icon=$(tray_icon)'
  xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 80 1
  until_true 10 "ein Doppelklick holt das Fenster zurück" find_main_window
  until_true 10 "das zurückgeholte Fenster hat keinen Eintrag in der Taskleiste" \
    has_state "$window" _NET_WM_STATE_SKIP_TASKBAR
  echo "ok   nach einem modalen Fenster aus dem Infobereich zurück, ohne Eintrag in der Taskleiste"
}

# Every window of the program under openbox and tint2, laid out at the default font: the
# layout test opens each one in this session and keeps a picture of it and of the screen
# with its frame in the screenshots folder (fenster/).
scenario_every_window_laid_out() {
  start_x
  start_tint2
  mkdir -p "$screenshots/fenster"
  TARIVO_SCREENSHOTS="$screenshots/fenster" timeout 120 "$LAYOUT_TEST" >"$work/layout.out" 2>&1 ||
    fail "der Layouttest unter openbox und tint2: $(grep -A20 'FAIL' "$work/layout.out")"
  echo "ok   jedes Fenster ohne abgeschnittenen Text, Bilder in $screenshots/fenster"
}

# A D-Bus tray reads the menu as soon as the icon registers, without opening it first: the
# menu must be whole then, and each label has one mnemonic ("_" on D-Bus), no "&".
scenario_dbus_tray_menu() {
  start_x
  start /usr/bin/python3 "$here/status_notifier_host.py" "$work/host-ready" "$work/tray-menu"
  until_true 20 "der D-Bus-Infobereich ist bereit" test -e "$work/host-ready"
  prepare_tarivo
  start_tarivo
  until_true 30 "der Infobereich liest das Menü" test -s "$work/tray-menu"
  [[ $(head -n 1 "$work/tray-menu") == Verbinden ]] || fail "das Menü beginnt nicht mit Verbinden: $(cat "$work/tray-menu")"
  grep -qx 'Ser_vicenummern' "$work/tray-menu" || fail "Ser_vicenummern fehlt: $(cat "$work/tray-menu")"
  grep -qx '  Internet' "$work/tray-menu" || fail "das Untermenü Verbinden ist leer: $(cat "$work/tray-menu")"
  ! grep -q '&' "$work/tray-menu" || fail "ein & im Menü: $(grep '&' "$work/tray-menu")"
  echo "ok   der D-Bus-Infobereich liest das ganze Menü: $(wc -l <"$work/tray-menu") Einträge"
}

# The viewer's parts, found in its pixels: viewer_part rows|fields (see viewer_pixels.py).
viewer_part() {
  xwd -id "$viewer" -silent 2>/dev/null | xwdtopnm 2>/dev/null |
    python3 "$here/viewer_pixels.py" "$1" 2>/dev/null
}

# The text of the summary field at place N (1 = "Von:", 2 = "Bis:", 3 = "Einträge sel.",
# 4 = "Dauer", 5 = "Einheiten", 6 = "DM"), as a user takes it: a triple click selects it
# all, and the selection is read.
# The places are those of `field_places`, taken while no field has the focus (a focused
# field has a frame of another colour).
summary_field() {
  local x y
  read -r x y < <(sed -n "${1}p" <<<"$field_places")
  [[ -n $x ]] || return 1
  xdotool mousemove --window "$viewer" "$x" "$y" click --repeat 3 --delay 60 1
  sleep 0.3
  xclip -o -selection primary 2>/dev/null
}

# Three entries; one click on the middle one (all three are selected as the viewer opens)
# selects it alone: the summary says so, and "Löschen" deletes exactly that line.
scenario_viewer_deletes_the_clicked_row() {
  start_x
  start_trayer
  prepare_tarivo
  local header='WT: Datum:     Login:   Logout:  Dauer:   Z T GE: DM:    Verbindung:'
  local first='Di. 05.01.1999 10:00:00 10:10:00 00:10:00 C V   2   0,24 Arcor'
  local middle='Di. 12.01.1999 10:00:00 10:15:00 00:15:00 C V   3   0,36 Uni'
  local last='Di. 19.01.1999 10:00:00 10:20:00 00:20:00 C V   4   0,48 Arcor'
  printf '%s\r\n' "$header" "$first" "$middle" "$last" >"$work/tarivo.LOG"
  start_tarivo
  menu l
  until_true 20 "die Logdatei-Anzeige erscheint" eval 'viewer=$(tarivo_window_named "^Logdatei anzeigen"); [[ -n $viewer ]]'
  local bands top bottom field_places
  until_true 20 "die Felder der Zusammenfassung erscheinen" eval 'field_places=$(viewer_part fields); (( $(wc -l <<<"$field_places") >= 6 ))'
  until_true 20 "drei Einträge sind markiert" eval 'bands=$(viewer_part rows) && [[ -n $bands ]] && [[ $(summary_field 3) == 3 ]]'
  bands=$(viewer_part rows)
  top=$(head -n 1 <<<"$bands" | cut -d' ' -f1)
  bottom=$(tail -n 1 <<<"$bands" | cut -d' ' -f2)
  local row_height=$(((bottom - top + 1) / 3))
  ((row_height > 8)) || fail "die markierten Zeilen sind nicht zu finden: $bands"
  xdotool mousemove --window "$viewer" 60 $((top + row_height + row_height / 2)) click 1
  until_true 10 "nach dem Klick ist eine Zeile markiert" eval '[[ $(viewer_part rows | wc -l) -ge 1 ]] && (( $(viewer_part rows | awk "{ s += \$2 - \$1 + 1 } END { print s }") < 2 * row_height ))'
  shot_framed "$work/viewer.png" "$viewer" && keep_shot logdatei-klick.png "$work/viewer.png"
  local entries units amount
  entries=$(summary_field 3)
  units=$(summary_field 5)
  amount=$(summary_field 6)
  [[ $entries == 1 && $units == 3 && $amount == 0,36 ]] ||
    fail "die Zusammenfassung zeigt nicht die angeklickte Zeile: $entries Einträge, $units Einheiten, $amount DM"
  xdotool key alt+l
  local question
  until_true 15 "die Rückfrage erscheint" eval 'question=$(tarivo_window_named "^Bestätigen$"); [[ -n $question ]]'
  xdotool windowactivate --sync "$question" 2>/dev/null || true
  xdotool key alt+j
  until_true 15 "die Rückfrage schließt sich" is_hidden "$question"
  local expected
  expected=$(printf '%s\r\n' "$header" "$first" "$last" | od -c)
  until_true 10 "genau die angeklickte Zeile ist gelöscht" eval '[[ $(od -c <"$work/tarivo.LOG") == "$expected" ]]'
  grep -q "Uni" "$work/tarivo.OLD" || fail "die .OLD-Datei hält die gelöschte Zeile nicht"
  echo "ok   ein Klick markiert eine Zeile, Löschen entfernt genau sie"
}

# The caption of a window (its _NET_WM_NAME).
# "hh:mm:ss" as seconds, and back.
time_as_seconds() {
  local h m s
  IFS=: read -r h m s <<<"$1"
  echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}

seconds_as_time() {
  printf '%02d:%02d:%02d' $(($1 / 3600)) $(($1 / 60 % 60)) $(($1 % 60))
}

caption_of() {
  xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Opens a window of another program in front, whose caption the title-bar display writes
# into; its window in `front`.
open_front_window() {
  "$TEST_WINDOW" Vorne &
  local front_pid=$!
  started+=("$front_pid")
  until_true 15 "das Fenster vorne erscheint" eval 'front=$(xdotool search --onlyvisible --pid "$front_pid" 2>/dev/null | head -1); [[ -n $front ]]'
  xdotool windowactivate --sync "$front" 2>/dev/null || true
}

# A ruleset file of the user's, chosen under "Weitere Tarife", metered live: amount and
# units as the title bar of the window in front shows them agree with tarivo-cli for the
# online time shown beside them; the logged line is the replay's byte for byte, the viewer
# sums it, and the comparison prices it again under the ruleset.
scenario_ruleset_from_menu() {
  start_x
  start_trayer
  prepare_tarivo
  mkdir -p "$work/Tarife"
  printf '%s\n' '# Vier-Sekunden-Takt zu 5 Pfennig' 'name=Testtakt' 'currency_symbol=DM' \
    'default=(0.05,4)' >"$work/Tarife/testtakt.rst"
  printf '%s\r\n' '[Konfiguration]' 'Titelleiste=1' 'TitelformatLang=1' >"$work/tarivo.INI"
  start_tarivo
  remember_idle_window
  menu w Return
  until_true 10 "das Menü schließt sich" eval '! popup_open'
  grep -q '^Zone=testtakt.rst' "$work/tarivo.INI" 2>/dev/null && fail "zu früh gespeichert"
  dial_and_meter 0
  local front
  open_front_window
  # "GE / Betrag DM / Onlinezeit / Restzeit" once a few steps have begun.
  local title units amount online
  until_true 30 "die Titelleiste zeigt einige Schritte" eval 'title=$(caption_of "$front"); [[ $title =~ ^([0-9]+)\ GE\ /\ ([0-9]+,[0-9]{2})\ DM\ /\ ([0-9:]{8})\ / ]] && (( BASH_REMATCH[1] >= 3 ))'
  [[ $title =~ ^([0-9]+)\ GE\ /\ ([0-9]+,[0-9]{2})\ DM\ /\ ([0-9:]{8})\ / ]]
  units=${BASH_REMATCH[1]} amount=${BASH_REMATCH[2]} online=${BASH_REMATCH[3]}
  shot "$work/front.png" root && keep_shot tarifdatei-titelleiste.png "$work/front.png"
  hang_up_from_menu
  wait_for_log_line 0
  # The simulated line counts the bytes of the connection: none moved here.
  [[ $line == *" R R "*" [testtakt.rst] {E=0 S=0} Internet" ]] ||
    fail "Zone und Tarif R und die Tarifdatei erwartet: $line"
  local login_date login duration
  read -r _ login_date login _ duration _ <<<"$line"
  # The window pays a step at the first tick after it began: the title bar's figures are
  # those of the steps that began before the moment of the tick, which lies within the
  # second after the online time shown (at its very beginning only by chance).
  local shown shown_later
  shown=$("$TARIVO_CLI" rate --ruleset "$work/Tarife/testtakt.rst" --start "$login_date $login" \
    --duration "$online" --json)
  shown_later=$("$TARIVO_CLI" rate --ruleset "$work/Tarife/testtakt.rst" \
    --start "$login_date $login" --duration "$(seconds_as_time $(($(time_as_seconds "$online") + 1)))" --json)
  [[ ($shown == *"\"betrag\":\"$amount\""* && $shown == *"\"einheiten\":\"$units\""*) ||
     ($shown_later == *"\"betrag\":\"$amount\""* && $shown_later == *"\"einheiten\":\"$units\""*) ]] ||
    fail "die Titelleiste zeigte $units GE und $amount DM nach $online, nachgerechnet: $shown / $shown_later"
  local replayed
  replayed=$("$TARIVO_CLI" rate --ruleset "$work/Tarife/testtakt.rst" --start "$login_date $login" \
    --duration "$duration" --name Internet --received 0 --sent 0 | sed -n 's/^Logzeile: *//p')
  local logged_units logged_amount priced_units priced_amount
  read -r _ _ _ _ _ _ _ logged_units logged_amount _ <<<"$line"
  read -r _ _ _ _ _ _ _ priced_units priced_amount _ <<<"$replayed"
  # Priced again from its whole seconds, the line has one step less only when that step
  # began within the last second of the connection: on a multiple of the 4-second step.
  [[ $replayed == "$line" ||
     (${replayed%% R R *} == "${line%% R R *}" && priced_units -eq $((logged_units - 1)) &&
      $(($(time_as_seconds "$duration") % 4)) -eq 0) ]] || fail "Logzeile weicht ab:
     geloggt:       $line
     nachgerechnet: $replayed"
  menu l
  until_true 20 "die Logdatei-Anzeige erscheint" eval 'viewer=$(tarivo_window_named "^Logdatei anzeigen"); [[ -n $viewer ]]'
  local field_places
  until_true 20 "die Felder der Zusammenfassung erscheinen" eval 'field_places=$(viewer_part fields); (( $(wc -l <<<"$field_places") >= 6 ))'
  until_true 20 "die Anzeige fasst den Eintrag zusammen" eval '[[ $(summary_field 3) == 1 ]]'
  [[ $(summary_field 5) == "$logged_units" && $(summary_field 6) == "$logged_amount" ]] ||
    fail "die Anzeige fasst $(summary_field 5) Einheiten und $(summary_field 6) DM zusammen, geloggt: $line"
  shot_framed "$work/viewer.png" "$viewer" && keep_shot logdatei-tarifdatei.png "$work/viewer.png"
  local advice
  advice=$("$TARIVO_CLI" advise "$work/tarivo.LOG" --ruleset "$work/Tarife/testtakt.rst" --json)
  [[ $advice == *"\"tarifdatei\":\"testtakt.rst\",\"cityweekend\":false,\"cityplus\":false,\"isdn\":false,\"buendelung\":false,\"einheiten\":$priced_units,\"dm\":\"$priced_amount\""* ]] ||
    fail "der Tarifvergleich rechnet die Verbindung nicht nach der Tarifdatei: $advice"
  echo "ok   Tarifdatei gewählt, gezählt ($units GE, $amount DM nach $online), geloggt: $line"
}

# "Internet" dialed, metered for a couple of seconds and hung up from the menu; its line,
# the log's line number N + 1, in $line.
meter_a_short_connection() {
  dial_and_meter 0
  sleep 2
  hang_up_from_menu
  wait_for_log_line "$1"
}

# One connection under City Call and one under a ruleset in EUR, both metered with the
# mouse and the menu: the viewer sums each currency apart, in a field of its own.
scenario_two_currencies() {
  start_x
  start_trayer
  prepare_tarivo
  mkdir -p "$work/Tarife"
  printf '%s\n' 'name=Eurotakt' 'currency_symbol=EUR' 'default=(0.05,4)' >"$work/Tarife/eurotakt.rst"
  start_tarivo
  remember_idle_window
  meter_a_short_connection 0
  local dm_line=$line
  [[ $dm_line == *" C "*" Internet" ]] || fail "eine City-Call-Zeile erwartet: $dm_line"
  until_true 10 "der Zähler hält an" eval '[[ ! -e $work/tarivo.ERR ]]'
  menu w Return
  until_true 10 "das Menü schließt sich" eval '! popup_open'
  meter_a_short_connection 1
  local eur_line=$line
  [[ $eur_line == *" R R "*" [eurotakt.rst] {E=0 S=0} Internet" ]] || fail "eine Zeile der Tarifdatei erwartet: $eur_line"
  local dm_amount eur_amount
  read -r _ _ _ _ _ _ _ _ dm_amount _ <<<"$dm_line"
  read -r _ _ _ _ _ _ _ _ eur_amount _ <<<"$eur_line"
  menu l
  until_true 20 "die Logdatei-Anzeige erscheint" eval 'viewer=$(tarivo_window_named "^Logdatei anzeigen"); [[ -n $viewer ]]'
  local field_places
  # Von, Bis, Einträge; Dauer, GE, DM, EUR; and the averages below.
  until_true 20 "die Felder beider Währungen erscheinen" eval 'field_places=$(viewer_part fields); (( $(wc -l <<<"$field_places") >= 10 ))'
  until_true 20 "die Anzeige fasst beide Einträge zusammen" eval '[[ $(summary_field 3) == 2 ]]'
  local dm_sum eur_sum
  dm_sum=$(summary_field 6)
  eur_sum=$(summary_field 7)
  [[ $dm_sum == "$dm_amount" && $eur_sum == "$eur_amount" ]] ||
    fail "die Summen sind $dm_sum und $eur_sum, geloggt $dm_amount DM und $eur_amount EUR"
  shot_framed "$work/viewer.png" "$viewer" && keep_shot logdatei-zwei-waehrungen.png "$work/viewer.png"
  local summary
  summary=$("$TARIVO_CLI" summary "$work/tarivo.LOG" --json)
  [[ $summary == *"{\"waehrung\":\"DM\",\"summe\":\"$dm_amount\""*"{\"waehrung\":\"EUR\",\"summe\":\"$eur_amount\""* ]] ||
    fail "tarivo-cli summary gibt nicht je Währung eine Summe: $summary"
  echo "ok   $dm_amount DM und $eur_amount EUR, jede Summe für sich"
}

# A tariff of the data moved, chosen under "Weitere Tarife": the line of the simulated
# network moves 250,000 bytes, the title bar shows the blocks and the bytes, the logged line
# keeps them, the viewer sums them and tarivo-cli prices the line again to the same figures.
scenario_data_tariff() {
  start_x
  start_trayer
  prepare_tarivo
  mkdir -p "$work/Tarife"
  printf '%s\n' 'name=Datentarif' 'currency_symbol=DM' 'default=(0,0)' 'volume=(0.09,102400)' \
    >"$work/Tarife/daten.rst"
  printf '%s\r\n' '[Konfiguration]' 'Titelleiste=1' 'TitelformatLang=1' >"$work/tarivo.INI"
  start_tarivo
  remember_idle_window
  menu w Return
  until_true 10 "das Menü schließt sich" eval '! popup_open'
  dial_and_meter 0
  local front
  open_front_window
  sim traffic --received 250000
  # One free time step and three blocks: bytes 1, 102,401 and 204,801 begin one each.
  local title
  until_true 30 "die Titelleiste zeigt die Blöcke und die Daten" eval 'title=$(caption_of "$front"); [[ $title =~ ^4\ GE\ /\ 0,27\ DM\ /.*/\ 250,0\ kB ]]'
  shot "$work/front.png" root && keep_shot datentarif-titelleiste.png "$work/front.png"
  hang_up_from_menu
  wait_for_log_line 0
  [[ $line == *" R R   4   0,27 [daten.rst] {E=250000 S=0} Internet" ]] ||
    fail "die Zeile hält die Blöcke und die Daten nicht: $line"
  local login_date login duration replayed
  read -r _ login_date login _ duration _ <<<"$line"
  replayed=$("$TARIVO_CLI" rate --ruleset "$work/Tarife/daten.rst" --start "$login_date $login" \
    --duration "$duration" --name Internet --received 250000 | sed -n 's/^Logzeile: *//p')
  [[ $replayed == "$line" ]] || fail "Logzeile weicht ab:
     geloggt:       $line
     nachgerechnet: $replayed"
  menu l
  until_true 20 "die Logdatei-Anzeige erscheint" eval 'viewer=$(tarivo_window_named "^Logdatei anzeigen"); [[ -n $viewer ]]'
  local field_places
  # Von, Bis, Einträge; Dauer, GE, DM; the averages; Empfangen, Gesendet; their averages.
  until_true 20 "die Felder der Daten erscheinen" eval 'field_places=$(viewer_part fields); (( $(wc -l <<<"$field_places") >= 13 ))'
  until_true 20 "die Anzeige fasst die Daten zusammen" eval '[[ $(summary_field 10) == "250,0 kB" ]]'
  [[ $(summary_field 11) == "0 B" ]] || fail "gesendet: $(summary_field 11)"
  shot_framed "$work/viewer.png" "$viewer" && keep_shot logdatei-datentarif.png "$work/viewer.png"
  local summary advice
  summary=$("$TARIVO_CLI" summary "$work/tarivo.LOG" --json)
  [[ $summary == *'"empfangen":250000,"gesendet":0,"eintraege_mit_daten":1'* ]] ||
    fail "tarivo-cli summary gibt die Daten nicht: $summary"
  advice=$("$TARIVO_CLI" advise "$work/tarivo.LOG" --ruleset "$work/Tarife/daten.rst" --json)
  [[ $advice == *'"tarifdatei":"daten.rst","cityweekend":false,"cityplus":false,"isdn":false,"buendelung":false,"einheiten":4,"dm":"0,27"'* ]] ||
    fail "der Tarifvergleich rechnet die Verbindung nicht nach ihren Daten: $advice"
  echo "ok   Datentarif: 250,0 kB in 3 Blöcken, 0,27 DM, geloggt: $line"
}

# The desktop's notification service has been asked to show TEXT.
notified() {
  grep -qF -- "$1" "$work/notify.log" 2>/dev/null
}

notification_service_runs() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
    grep -q 'boolean true'
}

# The text of the message window MESSAGE as a user takes it: a triple click on its text
# selects a line, which is read from the selection; the points are tried from the top of
# the window's text column down.
message_line_at() {
  local message=$1 wanted=$2 width height y
  read -r width height < <(xwininfo -id "$message" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  for ((y = 12; y < height - 40; y += 6)); do
    xdotool mousemove --window "$message" $((width / 2)) "$y" click --repeat 3 --delay 60 1
    sleep 0.2
    [[ $(xclip -o -selection primary 2>/dev/null) == "$wanted" ]] && return 0
  done
  return 1
}

# A small budget of data crossed on the simulated line: the desktop's notification
# service (python-dbusmock's notification daemon on the session bus of the test) is asked
# to show the warning; with the service gone, the program's own message says the next one.
# The budget window shows both limits as bars.
scenario_budget_notification() {
  start_x
  start_trayer
  prepare_tarivo
  printf '%s\r\n' '[Budget]' 'MonatDaten=1' 'TagDaten=2' 'Signal=0' >"$work/tarivo.INI"
  start /usr/bin/python3 -m dbusmock --template notification_daemon -l "$work/notify.log"
  local service=${started[-1]}
  until_true 20 "der Benachrichtigungsdienst startet" notification_service_runs
  start_tarivo
  remember_idle_window
  dial_and_meter 0
  sim traffic --received 850000
  local warning="Budget: 80 % der Monatsgrenze der Datenmenge erreicht (850,0 kB von 1,0 MB)"
  until_true 30 "der Benachrichtigungsdienst zeigt die Warnung" notified "$warning"
  # The icon and the desktop entry named are those installed (install_tree checks the files).
  grep -qF "\"Tarivo\" 0 \"${APP_ID:?}\"" "$work/notify.log" ||
    fail "die Benachrichtigung nennt das Symbol nicht: $(cat "$work/notify.log")"
  grep -qF "\"desktop-entry\": \"$APP_ID\"" "$work/notify.log" ||
    fail "die Benachrichtigung nennt den Desktop-Eintrag nicht: $(cat "$work/notify.log")"
  menu u
  local budget
  until_true 20 "das Budget-Fenster erscheint" eval 'budget=$(tarivo_window_named "^Budget$"); [[ -n $budget ]]'
  until_true 10 "das Budget-Fenster wird gezeigt" is_viewable "$budget"
  shot_framed "$work/budget.png" "$budget" && keep_shot budget.png "$work/budget.png"
  xdotool windowactivate --sync "$budget" 2>/dev/null || xdotool windowfocus --sync "$budget"
  xdotool key Return
  until_true 15 "das Budget-Fenster schließt sich" is_hidden "$budget"

  kill -TERM "$service"
  until_true 20 "der Benachrichtigungsdienst endet" eval '! notification_service_runs'
  sim traffic --received 850000
  # Two warnings at once, one message each in the order of the limits: the month's
  # limit reached, then the day's share.
  local message text
  for text in "Budget: Monatsgrenze der Datenmenge erreicht (1,7 MB von 1,0 MB)" \
    "Budget: 80 % der Tagesgrenze der Datenmenge erreicht (1,7 MB von 2,0 MB)"; do
    until_true 30 "die eigene Meldung erscheint" eval 'message=$(tarivo_window_named "^Tarivo Pro$"); [[ -n $message ]]'
    [[ -f $work/message.png ]] || { shot_framed "$work/message.png" "$message" && keep_shot budget-meldung.png "$work/message.png"; }
    message_line_at "$message" "$text" ||
      fail "die Meldung sagt nicht: $text ($(xclip -o -selection primary 2>/dev/null))"
    xdotool windowactivate --sync "$message" 2>/dev/null || xdotool windowfocus --sync "$message"
    xdotool key Return
    until_true 15 "die Meldung schließt sich" eval '! xwininfo -id "$message" >/dev/null 2>&1 || is_hidden "$message"'
  done
  notified "1,7 MB" && fail "ohne Dienst ging die Warnung an den Dienst"
  echo "ok   Budget: die Warnung als Benachrichtigung, ohne Dienst als eigene Meldung"
}

# Every visible pop-up menu of tarivo, one "window x y width height" a line, the one opened
# last at the end (in stacking order).
popup_menus() {
  local candidate geometry
  for candidate in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$candidate" _NET_WM_PID 2>/dev/null | grep -q "= $tarivo_pid\$" || continue
    geometry=$(xwininfo -id "$candidate" 2>/dev/null | awk '
      /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
      /Width:/ { w = $2 } /Height:/ { h = $2 } /Override Redirect State: yes/ { o = 1 }
      END { if (o && h > 30) print x, y, w, h }')
    [[ -n $geometry ]] && echo "$candidate $geometry"
  done
}

# Fails when a pop-up menu reaches past the 1024x768 screen.
menus_fit_the_screen() {
  local id x y w h
  while read -r id x y w h; do
    ((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768)) ||
      fail "ein Menü ragt über den Bildschirm: ${w}x${h} bei $x,$y"
  done < <(popup_menus)
}

# Clicks with the mouse on row ROW (from 0) of the pop-up menu that holds ROWS rows of one
# height and was opened last.
click_menu_row() {
  local row=$1 rows=$2 id x y w h
  read -r id x y w h < <(popup_menus | tail -n 1)
  xdotool mousemove $((x + w / 3)) $((y + h * (2 * row + 1) / (2 * rows))) click 1
}

# A collection of 280 rulesets copied into the ruleset folder, a folder per country (one
# with a subfolder, one with more rulesets than the screen has room for): every menu fits
# the screen, and the mouse chooses a ruleset two folders deep.
scenario_ruleset_collection() {
  start_x
  start_trayer
  prepare_tarivo
  local country count i
  local -A sizes=([Belgien]=20 [Deutschland]=120 [Frankreich]=30 [Italien]=30
                  [Oesterreich]=12 [Schweiz]=30 [Spanien]=35)
  for country in "${!sizes[@]}"; do
    mkdir -p "$work/Tarife/$country"
    for ((i = 0; i < sizes[$country]; i++)); do
      # Collections name many tariffs alike: the file tells them apart.
      printf 'name=%s_Local_Area\ndefault=(0.0%d,60)\n' "$country" $((i % 9 + 1)) \
        >"$work/Tarife/$country/local$i.rst"
    done
  done
  mkdir -p "$work/Tarife/Oesterreich/Wien"
  printf 'name=Abendtarif Wien\ncurrency_symbol=EUR\ndefault=(0.01,60)\n' \
    >"$work/Tarife/Oesterreich/Wien/abend.rst"
  printf 'name=Nachttarif Wien\ncurrency_symbol=EUR\ndefault=(0.02,60)\n' \
    >"$work/Tarife/Oesterreich/Wien/nacht.rst"
  printf 'name=Tagtarif Wien\ncurrency_symbol=EUR\ndefault=(0.03,60)\n' \
    >"$work/Tarife/Oesterreich/Wien/tag.rst"
  (($(find "$work/Tarife" -name '*.rst' | wc -l) == 280)) || fail "280 Tarifdateien erwartet"
  start_tarivo
  remember_idle_window
  # "Weitere Tarife" by its key, then with the mouse: the folders are sorted by name, so
  # "Deutschland" is the second of seven, "Oesterreich" the fifth.
  menu w
  until_true 10 "die Tarifordner erscheinen" eval '(( $(popup_menus | wc -l) >= 2 ))'
  click_menu_row 1 7
  until_true 10 "Deutschland erscheint" eval '(( $(popup_menus | wc -l) >= 3 ))'
  menus_fit_the_screen
  shot "$work/sammlung.png" root && keep_shot tarifsammlung-menue.png "$work/sammlung.png"
  xdotool key Left
  until_true 10 "Deutschland schließt sich" eval '(( $(popup_menus | wc -l) == 2 ))'
  click_menu_row 4 7
  until_true 10 "Oesterreich erscheint" eval '(( $(popup_menus | wc -l) >= 3 ))'
  menus_fit_the_screen
  # The subfolder first, then the country's twelve rulesets.
  click_menu_row 0 13
  until_true 10 "Wien erscheint" eval '(( $(popup_menus | wc -l) >= 4 ))'
  menus_fit_the_screen
  click_menu_row 1 3
  until_true 10 "das Menü schließt sich" eval '! popup_open'
  kill -TERM "$tarivo_pid"
  until_true 20 "Tarivo endet" eval '! kill -0 "$tarivo_pid" 2>/dev/null'
  grep -q '^Zone=Oesterreich/Wien/nacht.rst' "$work/tarivo.INI" ||
    fail "Nachttarif Wien erwartet: $(grep '^Zone=' "$work/tarivo.INI")"
  echo "ok   280 Tarifdateien in Ordnern: jedes Menü passt auf den Bildschirm, Wien/nacht.rst mit der Maus gewählt"
}

# A dialog of the process `pid` is shown on the display `display`.
dialog_of_shown() {
  local display=$1 pid=$2 candidate
  for candidate in $(DISPLAY=$display xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
    DISPLAY=$display xprop -id "$candidate" _NET_WM_WINDOW_TYPE 2>/dev/null |
      grep -q _NET_WM_WINDOW_TYPE_DIALOG && return 0
  done
  return 1
}

# Two windows on one log, each on a display of its own (one copy a display): the second is
# refused while the first meters, and ended (SIGTERM, as a logout does) while its message
# is open. Forty rounds: every line of the log is the first window's, whole.
scenario_two_windows_one_log() {
  start_x
  prepare_tarivo
  printf '%s\r\n' '[Konfiguration]' 'FehlerZeigen=1' >"$work/tarivo.INI"
  start_tarivo
  local second_display_file="$work/display2"
  start Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$second_display_file"
  until_true 20 "das zweite Xvfb startet" test -s "$second_display_file"
  local second_display=:$(cat "$second_display_file")
  until_true 20 "das zweite Xvfb nimmt Verbindungen an" eval 'DISPLAY=$second_display xdpyinfo >/dev/null 2>&1'
  DISPLAY=$second_display openbox --sm-disable >>"$work/openbox2.out" 2>&1 &
  started+=($!)
  local round second rounds=${TWO_WINDOW_ROUNDS:-40}
  for ((round = 1; round <= rounds; round++)); do
    sim dial Internet
    until_true 20 "das erste Fenster zählt (Runde $round)" test -f "$work/tarivo.ERR"
    (cd "$work" && DISPLAY=$second_display exec ./tarivo /N:sim:"$work/netz" /T:"17.03.1999 10:00:00") \
      >>"$work/second.out" 2>&1 &
    second=$!
    started+=("$second")
    until_true 20 "das zweite Fenster wird abgewiesen (Runde $round)" dialog_of_shown "$second_display" "$second"
    kill -TERM "$second"
    until_true 20 "das zweite Fenster endet (Runde $round)" eval '! kill -0 "$second" 2>/dev/null'
    wait "$second" 2>/dev/null || true
    sim hangup Internet
    until_true 30 "die Zeile der Runde $round wird geschrieben" eval '(( $(log_line_count) == round )) && [[ ! -f $work/tarivo.ERR ]]'
  done
  local all
  all=$(tail -n +2 "$work/tarivo.LOG" | tr -d '\r')
  (($(grep -c . <<<"$all") == rounds)) || fail "$rounds Zeilen erwartet, das Protokoll hat:
$all"
  "$TARIVO_CLI" summary "$work/tarivo.LOG" >/dev/null || fail "die Zusammenfassung lehnt das Protokoll ab"
  echo "ok   $rounds Runden zweier Fenster an einer Logdatei: keine fremde Zeile"
}

declare -F "scenario_$scenario" >/dev/null || { echo "FAIL kein Szenario $scenario"; exit 2; }
"scenario_$scenario"
