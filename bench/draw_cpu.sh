#!/usr/bin/env bash
# CPU the game takes in a real X11 window, in four states: the start screen standing idle, the
# level pages standing idle, level 8 paused, and level 8 playing (autoplay). Each state runs in a
# process of its own; after it has settled, the process's CPU time (every thread: the game, the
# renderer's, the audio's) is read from /proc/PID/stat over a fixed span, with the main thread's
# share apart. The playing state also reports the game's own frame time (PAUTA_FRAME_STATS=1:
# input, update and draw on the main thread, without the wait for the display).
#
#   bash bench/draw_cpu.sh [PAUTA] [SECONDS]     (build/release/app/pauta, 10 s a state)
#
# Without DISPLAY it starts Xvfb (package xvfb) on a free display, 1280 x 720; with Mesa's
# software GL (libgl1-mesa-dri) SDL's GL renderer runs on llvmpipe, as on a machine with no GPU.
# SDL_RENDER_DRIVER=opengl or =software forces a renderer (otherwise the game picks one at start);
# STATES="start menus paused playing" chooses states. It installs nothing; level 8's
# accompaniment is rendered into the cache first when it is not there.
set -euo pipefail
pauta=$(realpath "${1:-build/release/app/pauta}")
span=${2:-10}
states=${STATES:-start menus paused playing}
tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || {
    echo "draw_cpu.sh: no DISPLAY and no Xvfb (apt-get install xvfb)" >&2
    exit 1
  }
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
  done
fi
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} XDG_DATA_HOME=$tmp/data
hz=$(getconf CLK_TCK)

# utime + stime of a process or a thread, in clock ticks.
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "$1" 2>/dev/null || echo 0; }

level8=(--screen cenas/nivel8/nivel_8)
# The state's script, its first-screen arguments, and the seconds it takes to settle.
setup() {
  case $1 in
    start) args=() settle=3 commands="" ;;
    menus)
      args=() settle=7
      commands=$'tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap levels\n'
      ;;
    paused)
      args=("${level8[@]}") settle=14
      commands=$'frames 2\ntap start_nivel/start\nseconds 8\ntap pause/botao\n'
      ;;
    playing)
      args=("${level8[@]}") settle=6
      commands=$'frames 2\ntap start_nivel/start\nautoplay on\n'
      ;;
    *)
      echo "draw_cpu.sh: unknown state $1" >&2
      exit 2
      ;;
  esac
}

# Level 8's accompaniment into the cache, so that no state measures its first rendering.
printf 'frames 2\ntap start_nivel/start\nseconds 25\n' >"$tmp/warm.pauta"
"$pauta" "${level8[@]}" --script "$tmp/warm.pauta" >/dev/null 2>&1

printf '%-8s %-9s %10s %12s %s\n' state renderer "CPU %" "main thread" "frame (game's own)"
for state in $states; do
  setup "$state"
  printf '%sseconds %d\n' "$commands" $((settle + span + 2)) >"$tmp/$state.pauta"
  PAUTA_FRAME_STATS=1 "$pauta" "${args[@]}" --script "$tmp/$state.pauta" >/dev/null \
    2>"$tmp/$state.err" &
  pid=$!
  sleep "$settle"
  all0=$(ticks "/proc/$pid/stat") main0=$(ticks "/proc/$pid/task/$pid/stat")
  sleep "$span"
  all1=$(ticks "/proc/$pid/stat") main1=$(ticks "/proc/$pid/task/$pid/stat")
  wait "$pid" || true
  frames=$(grep -o 'CPU per frame.*' "$tmp/$state.err" || true)
  # Frames a second over the whole run: above 60, the renderer's vsync did not hold it.
  count=$(sed -n 's/^frames: \([0-9]*\).*/\1/p' "$tmp/$state.err")
  frames="${count:-?} frames in $((settle + span + 2)) s; $frames"
  renderer=$(sed -n 's/^renderer: //p' "$tmp/$state.err")
  awk -v s="$state" -v r="$renderer" -v a=$((all1 - all0)) -v m=$((main1 - main0)) -v hz="$hz" -v t="$span" \
    -v f="$frames" 'BEGIN { printf "%-8s %-9s %9.1f%% %11.1f%% %s\n", s, r, 100 * a / hz / t,
                            100 * m / hz / t, f }'
  grep -v 'CPU per frame\|^renderer: ' "$tmp/$state.err" | sed "s/^/  $state: /" >&2 || true
done
