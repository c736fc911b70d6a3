#!/usr/bin/env bash
# Seeded random argument vectors for the real program, without any display:
#   argfuzz.sh ZARNEL [RUNS] [SEED]      (defaults: 300 runs, seed 1)
# Each vector is drawn from our options, Qt's own (with and without their values), good
# and bad values, control characters, a 5000-character word and invalid UTF-8. Every run
# must end by itself within 2 s with status 0, 1 or 2, never by a signal; a failure gives
# exactly one line of printable text on standard error, of bounded length, and success
# none. A failing vector is printed so that it can be run again by hand.
set -u
zarnel=${1:?zarnel executable}
runs=${2:-300}
seed=${3:-1}

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/cleanup.sh"
cleanup_begin
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

long=$(head -c 5000 /dev/zero | tr '\0' f)
tokens=(
  --print --print -print --print --help -h -help -? --help-all --version -v -version
  --platform -platform --style -style --display -qwindowgeometry --stylesheet -session
  --plugin --platformtheme -reverse --sync -nograb
  xcb wayland x 'wayland;xcb' '' fusion
  0 -1 4294967295 0x80FF8000 '#ff' x1 ff 0x0 -2147483648 -2147483649 0x100000000 0x
  ' 1' '1 ' +5 - -- --= --print=5 --bogus -a -zz 1e3 0b101 07
  $'-a\nb' $'1\n\e[2J2' $'\t' $'\r' $'\xff\xfe' $'\xe2\x80\xa8' $'\x7f' "$long" "-$long"
)

failures=0

# Fixed vectors first: Qt's options that take a value never take --print from its place.
# Each either prints (status 0 and the table) or is a usage error (status 2); without a
# display, status 1 would mean the program tried to open a window.
fixed=(
  "0|-style --style --print 1"
  "0|-stylesheet --stylesheet --print 0"
  "2|--qwindowgeometry -style --print"
  "2|--display --qwindowgeometry --print"
  "0|-style --print 1"
  "0|--platform --display --print 0x10"
  "0|-qwindowtitle --print 7 -session x"
)
for entry in "${fixed[@]}"; do
  expected=${entry%%|*}
  read -r -a argv <<<"${entry#*|}"
  timeout -s KILL 2 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$zarnel" "${argv[@]}" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" != "$expected" ] ||
     { [ "$expected" = 0 ] && ! grep -q "Hexadecimal" "$work/out"; } ||
     { [ "$expected" = 2 ] && [ "$(wc -l <"$work/err")" != 1 ]; }; then
    failures=$((failures + 1))
    echo "FAIL fixed: zarnel ${argv[*]}: status $status (expected $expected): $(head -c 300 "$work/err")" >&2
  fi
done

RANDOM=$seed
for run in $(seq "$runs"); do
  argv=()
  for _ in $(seq $((RANDOM % 6))); do
    argv+=("${tokens[RANDOM % ${#tokens[@]}]}")
  done
  # Half of the vectors hold --print somewhere, as scripts use it.
  if [ $((RANDOM % 2)) = 0 ]; then
    at=$((RANDOM % (${#argv[@]} + 1)))
    argv=("${argv[@]:0:at}" --print "${argv[@]:at}")
  fi
  timeout -s KILL 2 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$zarnel" "${argv[@]}" >"$work/out" 2>"$work/err"
  status=$?
  problem=""
  if [ $status = 137 ]; then
    problem="still running after 2 s"
  elif [ $status -gt 2 ]; then
    problem="exit status $status"
  elif [ $status = 0 ]; then
    [ -s "$work/err" ] && problem="success with standard error: $(head -c 300 "$work/err" | cat -v)"
  else
    lines=$(wc -l <"$work/err")
    chars=$(LC_ALL=C.UTF-8 wc -m <"$work/err")
    if [ "$lines" != 1 ]; then
      problem="$lines lines on standard error: $(head -c 300 "$work/err" | cat -v)"
    elif [ "$chars" -gt 300 ]; then
      problem="an error line of $chars characters"
    elif LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$work/err"); then
      problem="control characters in: $(cat -v "$work/err")"
    elif [ -s "$work/out" ]; then
      problem="standard output beside the error"
    fi
  fi
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    printf 'FAIL run %s (seed %s): %s\n  zarnel' "$run" "$seed" "$problem" >&2
    printf ' %q' "${argv[@]}" >&2
    echo >&2
  fi
done
echo "${#fixed[@]} fixed and $runs random vectors (seed $seed), $failures failed"
[ $failures = 0 ] && echo PASS
