# A desktop session of its own for one scenario: Xvfb, openbox, a system tray (trayer or
# tint2) and tarivo in a temporary folder on a simulated line. Sourced by desktop_test.sh.
# Every process is started through `start`, so that the end kills exactly these and no
# other; every wait is bounded.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
started=()
tarivo_pid=
window=

fail() {
  echo "FAIL $*"
  [[ -n ${DISPLAY:-} ]] && shot "$work/failure.png" root 2>/dev/null &&
    echo "     screenshot of the failure: $(keep_failure)"
  exit 1
}

# Keeps the screenshot of a failure beside the others, as the work folder goes away, and
# what tarivo said.
keep_failure() {
  mkdir -p "$screenshots"
  cp "$work/failure.png" "$screenshots/failure-$scenario.png"
  [[ -f $work/tarivo.out ]] && cp "$work/tarivo.out" "$screenshots/failure-$scenario.out"
  xwininfo -root -tree >"$screenshots/failure-$scenario.tree" 2>&1
  echo "$screenshots/failure-$scenario.png"
}

# Starts a program in the background; what it says goes to the work folder.
start() {
  "$@" >>"$work/$(basename "$1").out" 2>&1 &
  started+=($!)
}

end_session() {
  local pid
  for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for ((i = 0; i < 50; i++)); do
    local alive=0
    for pid in "${started[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    ((alive)) || break
    sleep 0.1
  done
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  # Programs tarivo started for a connection run in sessions of their own; they are known
  # by the work folder in their command line.
  pkill -KILL -f -- "$work/" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap end_session EXIT
# A test stopped from outside (a time limit) cleans up as well.
trap "exit 143" TERM INT HUP

# until_true SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails the scenario after SECONDS.
until_true() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what (nach $seconds s)"
    sleep 0.1
  done
}

start_x() {
  local number_file="$work/display"
  start Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$number_file"
  until_true 20 "Xvfb startet" test -s "$number_file"
  export DISPLAY=:$(cat "$number_file")
  until_true 20 "Xvfb nimmt Verbindungen an" xdpyinfo >/dev/null 2>&1
  start openbox --sm-disable
  until_true 20 "openbox startet" window_manager_runs
  start_keyring
}

# The desktop's keyring, as a login unlocks it: gnome-keyring-daemon with a test password
# in the work folder's home.
start_keyring() {
  mkdir -p "$HOME/.local/share"
  # (Not a pipe: `start` runs in this shell, so that the end of the session ends it too.)
  start gnome-keyring-daemon --unlock --components=secrets --foreground < <(printf 'tarivo-test')
  until_true 20 "der Schlüsselbund startet" keyring_runs
}

keyring_runs() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true'
}

window_manager_runs() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# tint2: a panel with a taskbar and a tray.
start_tint2() {
  start tint2
  until_true 20 "tint2 startet" eval 'xdotool search --class tint2 >/dev/null 2>&1'
}

start_trayer() {
  start trayer --edge bottom --align right --widthtype pixel --width 120 --height 24
  trayer_pid=${started[-1]}
  until_true 20 "trayer startet" tray_panel >/dev/null
}

# The panel window that holds the tray's icons.
tray_panel() {
  xwininfo -root -tree 2>/dev/null |
    awk '/"panel": \("panel" "trayer"\)/ { print $1; found = 1; exit } END { exit !found }'
}

# The window's _NET_WM_STATE atoms, one per line.
net_wm_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | tr ',' '\n'
}

has_state() {
  net_wm_state "$1" | grep -qx "$2"
}

# The Tarivo icon embedded in the tray, if there is one.
tray_icon() {
  local panel
  panel=$(tray_panel) || true
  [[ -n $panel ]] || return 1
  xwininfo -tree -id "$panel" 2>/dev/null | awk '/\("tarivo" / { print $1; found = 1; exit } END { exit !found }'
}

# A portable copy of tarivo in the work folder, with the simulated network beside it.
prepare_tarivo() {
  cp "$TARIVO" "$work/tarivo"
  : >"$work/tarivo.INI"
  mkdir -p "$work/netz"
  printf '%s\r\n' \
    '[Internet]' 'Verbindungsaufbau=1' \
    '[Besetzt]' 'Verbindungsaufbau=1' 'Fehler=676' 'Fehlversuche=2' \
    '[Wackelig]' 'Verbindungsaufbau=1' 'Abbruch=8' >"$work/netz/simnet-phonebook.ini"
}

# Starts tarivo on the simulated network on a Wednesday morning of 1999 and waits for
# its window.
start_tarivo() {
  launch_tarivo "$@"
  until_true 30 "das Tarivo-Fenster erscheint" find_main_window
}

launch_tarivo() {
  (cd "$work" && exec ./tarivo /N:sim:"$work/netz" /T:"17.03.1999 10:00:00" "$@") \
    >>"$work/tarivo.out" 2>&1 &
  tarivo_pid=$!
  started+=("$tarivo_pid")
}

# The main window is the one called "Tarivo" that is wider than a tray icon.
find_main_window() {
  local candidate
  for candidate in $(xdotool search --all --onlyvisible --pid "$tarivo_pid" --name '^Tarivo$' 2>/dev/null); do
    if (($(xwininfo -id "$candidate" 2>/dev/null | awk '/Width:/ { print $2 }') > 100)); then
      window=$candidate
      return 0
    fi
  done
  return 1
}

# Waits for tarivo to end by itself and returns its exit status.
tarivo_exit_status() {
  local deadline=$((SECONDS + 30))
  while kill -0 "$tarivo_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "tarivo endet nicht"
    sleep 0.1
  done
  wait "$tarivo_pid"
}

# The window's map state as xwininfo says it: IsViewable, IsUnMapped.
map_state() {
  xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ { print $3 }'
}

is_viewable() {
  [[ $(map_state "$1") == IsViewable ]]
}

is_hidden() {
  [[ $(map_state "$1") != IsViewable ]]
}

# A visible top-level window of tarivo with the caption, if there is one.
tarivo_window_named() {
  xdotool search --all --onlyvisible --pid "$tarivo_pid" --name "$1" 2>/dev/null | head -1
}

# shot FILE WINDOW|root: a PNG of a window or of the whole screen.
shot() {
  local file=$1 target=$2
  if [[ $target == root ]]; then
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$file"
  else
    xwd -id "$target" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$file"
  fi
}

# A PNG of a window with the frame the window manager gave it.
shot_framed() {
  local frame
  frame=$(xwininfo -children -id "$2" 2>/dev/null | awk '/Parent window id/ { print $4 }')
  [[ -n $frame && $frame != 0x0 ]] || frame=$2
  shot "$1" "$frame"
}

# keep_shot NAME FILE: keeps a screenshot for the README.
keep_shot() {
  mkdir -p "$screenshots"
  cp "$2" "$screenshots/$1"
}

# Opens the main window's pop-up menu and chooses with the keys given.
# Opens the main window's pop-up menu and chooses with the keys given. A right click
# within Qt's double-click interval of the one before at the same place (xdotool is faster
# than any user: a dialog may open and close between them) would arrive as a double click,
# which closes the menu it opens; so clicks here are at least 0.6 s apart.
last_menu_click=0
menu() {
  local now wait
  now=${EPOCHREALTIME/./}
  wait=$((600000 - (now - last_menu_click)))
  ((wait > 0)) && sleep "0.$(printf '%06d' "$wait")"
  xdotool mousemove --window "$window" 100 20 click 3
  last_menu_click=${EPOCHREALTIME/./}
  until_true 10 "das Menü öffnet sich" popup_open
  (($# == 0)) || xdotool key --delay 80 "$@"
}

popup_open() {
  [[ -n $(popup_window) ]]
}

# Qt's open pop-up menu: a visible override-redirect window of tarivo that is taller than
# a tooltip.
popup_window() {
  local candidate
  for candidate in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$candidate" _NET_WM_PID 2>/dev/null | grep -q "= $tarivo_pid\$" || continue
    xwininfo -id "$candidate" 2>/dev/null |
      awk '/Override Redirect State: yes/ { o = 1 } /Height:/ { h = $2 } END { exit !(o && h > 100) }' &&
      echo "$candidate" && return
  done
}

# Reads the pixels of the main window: field red|hash NAME (see pixels.py).
# Fails when the window cannot be read at that moment: while it is being mapped, or while
# a dialog of tarivo is shown, which may lie over it (Xvfb keeps no hidden pixels, so the
# dialog's would be read).
# A dialog that appears while the pixels are read spoils them as well.
field() {
  dialog_shown && return 1
  local read
  read=$(xwd -id "$window" -silent 2>/dev/null | xwdtopnm 2>/dev/null |
    python3 "$here/pixels.py" "$@" 2>/dev/null) || return 1
  dialog_shown && return 1
  echo "$read"
}

dialog_shown() {
  local candidate
  for candidate in $(xdotool search --all --onlyvisible --pid "$tarivo_pid" --name '' 2>/dev/null); do
    xprop -id "$candidate" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
      return 0
  done
  return 1
}

sim() {
  "$TARIVO_CLI" sim "$@" --dir "$work/netz" >/dev/null
}

# The log's complete connection lines (without the head, and without the line of a
# connection still metered, which holds its login only).
log_lines() {
  [[ -f $work/tarivo.LOG ]] || return 0
  tail -n +2 "$work/tarivo.LOG" | tr -d '\r' |
    grep -E '^[^ ]+ [0-9.]{10} [0-9:]{8} [0-9:]{8} [0-9:]{8} ' || true
}

log_line_count() {
  log_lines | grep -c . || true
}

# Waits for a logged line of a connection and keeps it in `line`.
wait_for_log_line() {
  local before=$1
  until_true "${2:-30}" "die Logzeile wird geschrieben" eval '(( $(log_line_count) > before ))'
  line=$(log_lines | tail -n 1)
}

# Checks that a logged line is what tarivo-cli charges for the same login, duration and
# zone: the amount and the units to the pfennig, the line byte for byte.
expect_replayed() {
  local line=$1
  local zone_letter login_date login duration zone name
  read -r _ login_date login _ duration zone_letter _ _ _ name <<<"$line"
  case $zone_letter in
    C) zone=City ;; 5) zone=Region50 ;; 2) zone=Region200 ;; *) fail "Zone $zone_letter in: $line" ;;
  esac
  # The bytes the line keeps before the name are replayed too.
  local bytes=()
  if [[ $name =~ ^\{E=([0-9]+)\ S=([0-9]+)\}\ ?(.*)$ ]]; then
    bytes=(--received "${BASH_REMATCH[1]}" --sent "${BASH_REMATCH[2]}")
    name=${BASH_REMATCH[3]}
  fi
  local replayed
  replayed=$("$TARIVO_CLI" rate --start "$login_date $login" --duration "$duration" --zone "$zone" \
    --name "$name" "${bytes[@]}" | sed -n 's/^Logzeile: *//p')
  [[ $replayed == "$line" ]] || fail "Logzeile weicht ab:
     geloggt:     $line
     nachgerechnet: $replayed"
}
