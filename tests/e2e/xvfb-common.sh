# Sourced by the end-to-end scripts after they set `root` (the source tree): skips without the
# test display, keeps everything in a scratch folder that goes at the end (with the program, if
# `pid` still runs), and gives the screen and skin helpers.
# shellcheck shell=bash

if [ -z "${ATLAS_TEST_DISPLAY:-}" ]; then
  echo "skipped: ATLAS_TEST_DISPLAY is not set"
  exit 77
fi
export DISPLAY=$ATLAS_TEST_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ATLAS_BACKEND=sdl ATLAS_SCALE=1
export ASAN_OPTIONS=detect_leaks=0

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- the skin's geometry ----------------------------------------------------------------------
skin=$root/res/skin/pictures
# button LEFT TOP RIGHT BOTTOM of the line of `file` whose words after the rectangle include `name`.
button() { awk -v n="$2" '$1 == "button" && (" " $0 " ") ~ (" " n " ") { print $2, $3, $4, $5; exit }' "$skin/$1"; }
picture_size() { awk '$1 == "picture" { print $3, $4; exit }' "$skin/$1"; }
centre_of() { echo $((($1 + $3) / 2)) $((($2 + $4) / 2)); }

# ---- the screen -------------------------------------------------------------------------------
shot() { import -window root "$work/$1.png"; }
# Unique colours and pixels differing from `ref` in a WxH+X+Y region of a shot.
colours() { convert "$work/$1.png" -crop "$2" +repage -format %k info:; }
differ() {
  convert "$work/$1.png" -crop "$3" +repage "$work/a.png"
  convert "$work/$2.png" -crop "$3" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# Where picture `template` (a file) lies in a WxH+X+Y region of a shot, as "x y" within the
# region; fails when no place matches it within the normalised error `most` (default 0.02).
find_picture() {
  local out
  convert "$work/$1.png" -crop "$3" +repage "$work/region.png"
  out=$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$work/region.png" "$2" \
    null: 2>&1 || true)
  # "absolute (normalised) @ x,y"
  local error=${out#*(} where=${out##* @ }
  error=${error%%)*}
  [[ $where =~ ^[0-9]+,[0-9]+$ ]] && awk -v e="$error" -v m="${4:-0.02}" 'BEGIN { exit !(e + 0 <= m) }' \
    || return 1
  echo "${where%,*} ${where#*,}"
}
# Pixels of the region in the colour given as #RRGGBB.
count_colour() {
  convert "$work/$1.png" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# ---- a data set of the fixtures -------------------------------------------------------------
. "$root/tests/e2e/fixture-data-set.sh"

# Waits (up to 15 s) until `colour` covers more than `least` pixels of the region: REGION COLOUR LEAST.
wait_colour() {
  for _ in $(seq 150); do
    shot now
    [ "$(count_colour now "$1" "$2")" -gt "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits (up to 10 s) until the region holds still over two shots in a row.
wait_still() {
  shot last
  for _ in $(seq 100); do
    sleep 0.05
    shot now
    [ "$(differ now last "$1")" = 0 ] && return 0
    cp "$work/now.png" "$work/last.png"
  done
  return 1
}

# ---- the program ------------------------------------------------------------------------------
# Starts `atlas` in the data set (`pid`, its window `wid` at X Y, its map's `client` region),
# gives its title a double click at the client's lower left and waits for the map.
start_past_title() {
  (cd "$data" && exec "$atlas") &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^The KESTREL Interactive World Atlas$' | head -1)
  [ -n "$wid" ] || fail "no atlas window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  client="634x455+$X+$Y"
  local sea='#72B2E5'
  for _ in $(seq 100); do
    shot view
    [ "$(colours view "$client")" -gt 16 ] && break
    sleep 0.1
  done
  xdotool mousemove $((X + 40)) $((Y + 420)) click --repeat 2 --delay 60 1
  wait_colour "$client" "$sea" 20000 || fail "no map drawn"
}

# The same on a saved view with quick start, which opens the gazetteer there; Esc closes it.
start_on_saved_view() {
  start_past_title
  local gazetteer
  gazetteer=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '' 2>/dev/null \
    | grep -vx "$wid" | head -1 || true)
  [ -n "$gazetteer" ] || fail "quick start opened no gazetteer"
  xdotool windowfocus --sync "$gazetteer" key Escape
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | grep -qvx "$wid" || break
    sleep 0.1
  done
}

# ---- printing ---------------------------------------------------------------------------------
# The default printer in the user's system profile (XDG_CONFIG_HOME set): the test's CUPS PDF
# queue when there is one, else the PDF file $work/printed.pdf (`pdf`).
use_test_printer() {
  pdf=$work/printed.pdf
  mkdir -p "$XDG_CONFIG_HOME/kestrel-atlas"
  if [ -n "${ATLAS_TEST_CUPS_QUEUE:-}" ] && [ -n "${ATLAS_TEST_CUPS_OUT:-}" ]; then
    printf '[windows]\ndevice=%s,WINSPOOL,CUPS:\n' "$ATLAS_TEST_CUPS_QUEUE" >"$XDG_CONFIG_HOME/kestrel-atlas/win.ini"
    queued_before=1
  else
    printf '[windows]\ndevice=Atlas,PDF,%s\n' "$pdf" >"$XDG_CONFIG_HOME/kestrel-atlas/win.ini"
  fi
}

# Print, from the menu bar beside the compass of the main window at X Y.
print_from_menu_bar() {
  local compass_w compass_h bar_w bar_h compass_x compass_y menux menuy left_edge px py
  read -r compass_w compass_h < <(picture_size compass.skin)
  read -r bar_w bar_h < <(picture_size menubar.skin)
  local margin=8
  compass_x=$((X + 634 - margin - compass_w)) compass_y=$((Y + 455 - margin - compass_h))
  read -r menux menuy < <(centre_of $(button compass.skin menu))
  shot before
  xdotool mousemove $((compass_x + menux)) $((compass_y + menuy)) click 1
  left_edge="4x${bar_h}+$((compass_x - bar_w))+$((compass_y + (compass_h - bar_h) / 2))"
  for _ in $(seq 100); do
    shot now
    [ "$(differ now before "$left_edge")" != 0 ] && break
    sleep 0.1
  done
  wait_still "$left_edge" || fail "the menu bar never came to rest"
  read -r px py < <(centre_of $(button menubar.skin print))
  xdotool mousemove $((compass_x - bar_w + px)) $((compass_y + (compass_h - bar_h) / 2 + py)) click 1
}

# A printed file's words on one line.
printed() { pdftotext -q "$1" - 2>/dev/null | tr -s ' \n' '  '; }
# Waits (up to 30 s) for a page printed since print_from_menu_bar whose text holds `$1`; its
# file in `found`. The queue is shared, so any new file of it may be ours.
wait_printed() {
  found=
  for _ in $(seq 300); do
    if [ -n "${queued_before:-}" ]; then
      for f in $(find "$ATLAS_TEST_CUPS_OUT" -name '*.pdf' -newer "$work/before.png" 2>/dev/null); do
        case "$(printed "$f")" in *"$1"*) found=$f ;; esac
      done
    elif [ -s "$pdf" ]; then
      case "$(printed "$pdf")" in *"$1"*) found=$pdf ;; esac
    fi
    [ -n "$found" ] && return 0
    sleep 0.1
  done
  return 1
}
