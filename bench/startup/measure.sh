#!/usr/bin/env bash
# Start-up, memory and idle CPU of Zarnel next to a minimal Qt Widgets program, on a private
# Xvfb display:
#   bench/startup/measure.sh [BUILD_DIR] [PAIRS]     (defaults: build, 15)
# BUILD_DIR holds a built zarnel; the minimal program and the first-paint probe are built
# beside it, in BUILD_DIR/bench-startup, with the same build type.
#  - start-up: from launch to the first image the program puts on the X server (its first
#    painted window), PAIRS interleaved pairs (Zarnel, then the minimal program); the ratio
#    is the median of the pairs' ratios, so that a load change hits both sides of a pair;
#  - memory: resident set two seconds after launch;
#  - idle: context switches of all the program's threads over 10 s with the window open
#    and untouched (each one a wake-up: a timer, an event), and their CPU time in percent
#    of one core; with the pointer outside the window and resting over a panel, once while
#    the focused field's caret still blinks (from 2 s after launch) and once after it has
#    stopped (from 12 s: it stops after 10 s without input).
# Goals: first paint at most 1.15 x the minimal program's, resident memory at most 1.10 x;
# idle while the caret blinks at most 30 context switches per 10 s and under 0.1 % of a
# core, after it stopped 0 switches and under 0.01 %. The machine's load at the end is printed with the figures: timings on a
# loaded machine are only comparable within the interleaved pairs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}
[ -x "$build/zarnel" ] || { echo "no zarnel in $build: build it first" >&2; exit 2; }
for tool in Xvfb xdotool cmake; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
bench="$build/bench-startup"
cmake -S "$root/bench/startup" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE="${build_type:-RelWithDebInfo}" \
  -DZARNEL_WERROR=ON >/dev/null
cmake --build "$bench" >/dev/null
shim="$bench/libfirstpaint_shim.so"

. "$root/scripts/lib/cleanup.sh"
. "$root/scripts/lib/xvfb.sh"
cleanup_begin
app_pid=""
# -noreset: the server keeps its state (the pointer position) between clients.
start_xvfb "$work/display" 24 /dev/null -noreset || { echo "Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

program() { # name -> path
  case "$1" in
    zarnel) echo "$build/zarnel" ;;
    minimal) echo "$bench/minimal" ;;
  esac
}

stop_app() {
  stop "$app_pid"
  app_pid=""
}

# Milliseconds from launch to the first paint.
startup_ms() { # name
  local mark="$work/firstpaint" t0 t1
  rm -f "$mark"
  t0=$(date +%s%N)
  FIRSTPAINT_FILE="$mark" LD_PRELOAD="$shim" "$(program "$1")" >/dev/null 2>&1 &
  app_pid=$!
  track "$app_pid"
  # The mark holds the time of the first paint, so how soon it is seen does not count.
  wait_while_running "$app_pid" 5 test -s "$mark" || { echo "$1 painted nothing" >&2; exit 1; }
  t1=$(cut -d' ' -f1 "$mark")
  stop_app
  echo $(((t1 - t0) / 1000000))
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# CPU time of every thread of the running program, in nanoseconds.
cpu_ns() {
  local total=0 t
  for t in /proc/"$app_pid"/task/*/schedstat; do
    total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# Context switches of every thread of the running program.
switches() {
  awk '/^(non)?voluntary_ctxt_switches:/ {n += $2} END {print n + 0}' \
    /proc/"$app_pid"/task/*/status 2>/dev/null
}

# Warm the caches once for both programs before timing.
startup_ms zarnel >/dev/null
startup_ms minimal >/dev/null
: >"$work/zarnel.times"
: >"$work/minimal.times"
: >"$work/ratios"
for _ in $(seq "$runs"); do
  z=$(startup_ms zarnel)
  m=$(startup_ms minimal)
  echo "$z" >>"$work/zarnel.times"
  echo "$m" >>"$work/minimal.times"
  awk -v z="$z" -v m="$m" 'BEGIN {printf "%.3f\n", z / m}' >>"$work/ratios"
done
z_ms=$(median <"$work/zarnel.times")
m_ms=$(median <"$work/minimal.times")
pair_ratio=$(median <"$work/ratios")

# Resident memory and idle CPU; the pointer rests outside the window, and for Zarnel once
# more over a panel (the centre of the screen, where the window is centred).
# settle: seconds from launch to the start of the 10 s (default 2).
idle() { # name pointer-x pointer-y [argument] -> sets rss_kb, cpu_pct and cs
  xdotool mousemove "$2" "$3" 2>/dev/null || true
  "$(program "$1")" ${4:+"$4"} >/dev/null 2>&1 &
  app_pid=$!
  track "$app_pid"
  sleep "${settle:-2}"
  rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
  local c0 c1 s0 s1
  c0=$(cpu_ns)
  s0=$(switches)
  sleep 10
  c1=$(cpu_ns)
  s1=$(switches)
  cpu_pct=$(awk -v d=$((c1 - c0)) 'BEGIN {printf "%.3f", d / 1e10 * 100}')
  cs=$((s1 - s0))
  stop_app
}
declare -A rss cpu ctx
for name in zarnel minimal; do
  idle "$name" 1 1
  rss[$name]=$rss_kb
  cpu[$name]=$cpu_pct
  ctx[$name]=$cs
done
idle zarnel 640 512
cpu_over_panel=$cpu_pct
ctx_over_panel=$cs
# After the caret stopped blinking.
settle=12 idle zarnel 1 1
cpu_stopped=$cpu_pct
ctx_stopped=$cs
settle=12 idle zarnel 640 512
cpu_stopped_panel=$cpu_pct
ctx_stopped_panel=$cs
# The caret blink alone: the minimal window with its first line edit focused.
idle minimal 1 1 --focus
cpu_caret=$cpu_pct
ctx_caret=$cs

verdict() { # value goal -> "met" or "MISSED"
  awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g) ? "met" : "MISSED"}'
}
echo "Start-up to first paint, $runs interleaved pairs (ms):"
echo "  zarnel   median $z_ms   ($(tr '\n' ' ' <"$work/zarnel.times"))"
echo "  minimal  median $m_ms   ($(tr '\n' ' ' <"$work/minimal.times"))"
echo "  ratio    $pair_ratio  median of the pairs' ratios; goal at most 1.15: $(verdict "$pair_ratio" 1.15)"
echo "Resident memory 2 s after launch (MB):"
rss_ratio=$(awk -v z="${rss[zarnel]}" -v m="${rss[minimal]}" 'BEGIN {printf "%.3f", z / m}')
awk -v z="${rss[zarnel]}" -v m="${rss[minimal]}" \
  'BEGIN {printf "  zarnel   %.1f\n  minimal  %.1f\n", z / 1024, m / 1024}'
echo "  ratio    $rss_ratio  goal at most 1.10: $(verdict "$rss_ratio" 1.10)"
echo "Idle over 10 s, window open and untouched: context switches, CPU in % of one core"
echo "  from 2 s after launch, the caret blinking until 10 s (goal at most 30 switches and under 0.1 %):"
echo "  zarnel, pointer outside the window   ${ctx[zarnel]}  ${cpu[zarnel]}  switches $(verdict "${ctx[zarnel]}" 30), CPU $(verdict "${cpu[zarnel]}" 0.1)"
echo "  zarnel, pointer resting on a panel   $ctx_over_panel  $cpu_over_panel  switches $(verdict "$ctx_over_panel" 30), CPU $(verdict "$cpu_over_panel" 0.1)"
echo "  from 12 s, the caret stopped (goal 0 switches and under 0.01 %):"
echo "  zarnel, pointer outside the window   $ctx_stopped  $cpu_stopped  switches $(verdict "$ctx_stopped" 0), CPU $(verdict "$cpu_stopped" 0.01)"
echo "  zarnel, pointer resting on a panel   $ctx_stopped_panel  $cpu_stopped_panel  switches $(verdict "$ctx_stopped_panel" 0), CPU $(verdict "$cpu_stopped_panel" 0.01)"
echo "  minimal, pointer outside             ${ctx[minimal]}  ${cpu[minimal]}"
echo "  minimal, a line edit focused         $ctx_caret  $cpu_caret  (its caret blink)"
echo "Machine load while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
