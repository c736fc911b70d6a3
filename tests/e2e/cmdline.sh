#!/usr/bin/env bash
# The command line of the real program:
#   cmdline.sh CASE ZARNEL CLIPBOARD_HELPER
# options     --help, --version, --print and bad command lines, without any display
# no_display  window starts that get no display or platform: one line and exit status 1
# refused     a start refused on a 16-bit screen ends with exit status 1
# print_*     --print VALUE under some saved settings against the texts of the window
#             started with VALUE on a private Xvfb display, read back through the clipboard;
#             with the float panel shown, its lines against its fields too
# Fields are named as assistive technologies read them; tests/e2e/geometry.sh gives their
# places.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}

. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# Runs the program with no display at all: a path that needed one would fail.
# with_env, when set, gives VARIABLE=value words put back into the environment.
run_headless() { # args...
  # shellcheck disable=SC2086 # the words are split on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${with_env:-} "$zarnel" "$@" \
    >"$work/out" 2>"$work/err"
}

options() {
  # arguments | exit status | pattern on standard output | pattern on standard error
  local table='--version|0|^Zarnel [0-9]+\.[0-9]+$|
-v|0|^Zarnel [0-9]+\.[0-9]+$|
--help|0|--print|
-h|0|0x, # or x|
--print 0x80FF8000|0|^web code +#0080FF$|
--print -1|0|^bits 0-31 +-1 +FFFFFFFF +37777777777 +1{32}$|
--print 4294967295|0|^bits 24-31 +255 +FF +377 +11111111$|
--print zz|2||^zarnel: .zz. is not a value
zz|2||^zarnel: .zz. is not a value
--print 0x100000000|2||0x100000000
--print -2147483649|2||-2147483649
--print 0x|2||0x
--print|2||--print needs a VALUE
--print 1 2|2||one VALUE
--bogus|2||bogus
--style --print 5|0|^bits 0-7 +5 +05 +005 +00000101$|
--platform --print 5|0|^bits 0-7 +5 +05 +005 +00000101$|
-platform --version|0|^Zarnel [0-9]+\.[0-9]+$|
-style -h|0|--print|
--print -stylesheet --print 7|0|^bits 0-7 +7 +07 +007 +00000111$|
5 --style|2||^zarnel: Missing value after .--style.\.$'
  local args status out err got
  while IFS='|' read -r args status out err; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    run_headless $args
    got=$?
    [ "$got" = "$status" ] || fail "zarnel $args: exit status $got, expected $status ($(head -c 300 "$work/err"))"
    if [ -n "$out" ]; then
      grep -Eq -- "$out" "$work/out" || fail "zarnel $args: no line matches '$out' in: $(cat "$work/out")"
    fi
    if [ "$status" != 0 ]; then
      [ -s "$work/out" ] && fail "zarnel $args wrote to standard output"
      [ "$(wc -l <"$work/err")" = 1 ] || fail "zarnel $args: not one error line: $(cat "$work/err")"
      grep -Eq -- "$err" "$work/err" || fail "zarnel $args: error '$(cat "$work/err")' does not match '$err'"
    elif [ -s "$work/err" ]; then
      fail "zarnel $args wrote to standard error: $(cat "$work/err")"
    fi
  done <<<"$table"
  # A bad value with a line break and an escape still gives one plain line.
  run_headless --print $'1\n\e[2J2'
  [ $? = 2 ] && [ "$(wc -l <"$work/err")" = 1 ] && ! grep -q $'\e' "$work/err" ||
    fail "a value with control characters: $(cat -v "$work/err")"
  # Echoed pieces of the command line are cut and cleaned: one short plain line each.
  local long
  long=$(head -c 5000 /dev/zero | tr '\0' f)
  expect_one_line 2 "^zarnel: 'gf{39}…' is not a value" --print "g$long"
  expect_one_line 2 "^zarnel: Unknown option 'a\?b'\.$" --print $'-a\nb'
  expect_one_line 2 "^zarnel: Unknown option 'f{40}…'\.$" "--$long"
  expect_one_line 2 "^zarnel: one VALUE only, not '1' '2' 'f{32}…'$" 1 2 "$long"
  [ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "the settings store was created"
}

# Runs the program without a display and expects the exit status and one line of at most
# 200 characters on standard error that matches the pattern.
expect_one_line() { # status pattern args...
  local status=$1 pattern=$2
  shift 2
  run_headless "$@"
  local got=$?
  [ "$got" = "$status" ] || fail "zarnel $(printf '%q ' "$@" | head -c 200): exit status $got, expected $status: $(head -c 300 "$work/err" | cat -v)"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "zarnel $(printf '%q ' "$@" | head -c 200): not one line: $(head -c 600 "$work/err" | cat -v)"
  [ "$(wc -m <"$work/err")" -le 200 ] || fail "an error line of $(wc -m <"$work/err") characters"
  grep -Eq -- "$pattern" "$work/err" || fail "error '$(cat -v "$work/err")' does not match '$pattern'"
  [ -s "$work/out" ] && fail "zarnel $* wrote to standard output"
  return 0
}

no_display() {
  local none="^zarnel: cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or use --print$"
  expect_one_line 1 "$none" 5
  expect_one_line 1 "$none"
  expect_one_line 1 "$none" --style fusion 0x10
  with_env=QT_QPA_PLATFORM=xcb expect_one_line 1 "$none" 5
  expect_one_line 1 "^zarnel: cannot start the window-system platform 'x' given by -platform" \
    -platform x 0x0
  expect_one_line 1 "platform 'nothing-here' given by -platform" --platform=nothing-here
  with_env=DISPLAY=:7777 expect_one_line 1 "^zarnel: cannot open a display: none answers at DISPLAY ':7777'" 5
  with_env="WAYLAND_DISPLAY=nowhere QT_QPA_PLATFORM=wayland" \
    expect_one_line 1 "none answers at WAYLAND_DISPLAY 'nowhere' through QT_QPA_PLATFORM 'wayland'"
  [ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "the settings store was created"
}

# The screen-depth refusal: its message box, then a failure status for the caller.
refused() {
  start_x 16
  start_app
  local box
  box=$(wait_window "Zarnel") || fail "no message box"
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
  wait_exit || fail "the program did not end after the message"
  [ "$app_status" = 1 ] || fail "exit status $app_status after the refusal, expected 1"
}

# label | decimal | hexadecimal | octal | binary: the field under each text of the table.
fields='bits 0-31|32-bit value, decimal|32-bit value, hexadecimal|32-bit value, octal|32-bit value, binary
bits 0-15|low half, bits 1 to 16, decimal|low half, bits 1 to 16, hexadecimal|low half, bits 1 to 16, octal|low half, bits 1 to 16, binary
bits 16-31|high half, bits 17 to 32, decimal|high half, bits 17 to 32, hexadecimal|high half, bits 17 to 32, octal|high half, bits 17 to 32, binary
bits 0-7|byte 1, bits 1 to 8, decimal|byte 1, bits 1 to 8, hexadecimal|byte 1, bits 1 to 8, octal|byte 1, bits 1 to 8, binary
bits 8-15|byte 2, bits 9 to 16, decimal|byte 2, bits 9 to 16, hexadecimal|byte 2, bits 9 to 16, octal|byte 2, bits 9 to 16, binary
bits 16-23|byte 3, bits 17 to 24, decimal|byte 3, bits 17 to 24, hexadecimal|byte 3, bits 17 to 24, octal|byte 3, bits 17 to 24, binary
bits 24-31|byte 4, bits 25 to 32, decimal|byte 4, bits 25 to 32, hexadecimal|byte 4, bits 25 to 32, octal|byte 4, bits 25 to 32, binary
red|red, decimal|||
green|green, decimal|||
blue|blue, decimal|||
alpha|alpha, decimal|||
web code||web colour code||
win code||win colour code||'

# The cell of the table in `column` (1 decimal to 4 binary) of the line with `label`; the
# cells start where the heading's words do.
cell() { # table label column
  awk -v label="$2" -v column="$3" '
    NR == 1 {
      split("Decimal Hexadecimal Octal Binary", words, " ")
      for (i = 1; i <= 4; i++) start[i] = index($0, words[i])
      start[5] = 100000
      next
    }
    substr($0, 1, start[1] - 1) ~ "^" label " *$" {
      text = substr($0, start[column], start[column + 1] - start[column])
      sub(/ +$/, "", text)
      print text
    }' <<<"$1"
}

# --print VALUE under the store's settings, then the window started with VALUE: every text
# of the table is the text of its field.
print_matches_window() { # value [store lines]
  local value=$1
  if [ -n "${2:-}" ]; then
    mkdir -p "$(dirname "$store")"
    printf '%s\n' "[Settings]" $2 >"$store"
    cp "$store" "$work/store.before"
  fi
  run_headless --print "$value" || fail "--print $value: exit status $?"
  local table
  table=$(cat "$work/out")
  if [ -n "${2:-}" ]; then
    cmp -s "$store" "$work/store.before" || fail "--print changed the store"
  else
    [ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "--print created the settings store"
  fi

  start_x 24
  start_app "$value"
  local win
  win=$(wait_window "Halvern Zarnel") || fail "no main window"
  xdotool windowfocus --sync "$win" 2>/dev/null

  local label names compared=0 column field expected
  while IFS='|' read -r label names; do
    IFS='|' read -r -a field <<<"$names"
    for column in 1 2 3 4; do
      [ -n "${field[column - 1]:-}" ] || continue
      expected=$(cell "$table" "$label" "$column")
      [ -n "$expected" ] || fail "--print shows no text for $label, column $column:
$table"
      expect_field "$win" "${field[column - 1]}" "$expected" "(--print $label, column $column)"
      compared=$((compared + 1))
    done
  done <<<"$fields"
  [ "$compared" = 34 ] || fail "compared $compared texts, not 34"
  # The float lines, last: "float", "hex float", "sign", "exponent N (MEANING)" and
  # "fraction HEX  BINARY", each text from the decimal column on.
  if [[ "${2:-}" == *DisplayFloatPanel=1* ]]; then
    float_line() { sed -n "s/^$1  *//p" <<<"$table"; }
    local exponent fraction scale
    expect_field "$win" "float, decimal" "$(float_line float)" "(--print float)"
    expect_field "$win" "float, hexadecimal" "$(float_line 'hex float')" "(--print hex float)"
    expect_field "$win" "float, sign" "$(float_line sign)" "(--print sign)"
    exponent=$(float_line exponent)
    scale=${exponent#* (}
    expect_field "$win" "float, exponent" "${exponent%% *}" "(--print exponent)"
    expect_field "$win" "float, scale" "${scale%)}" "(--print exponent)"
    fraction=$(float_line fraction)
    expect_field "$win" "float, fraction hexadecimal" "${fraction%%  *}" "(--print fraction)"
    expect_field "$win" "float, fraction binary" "${fraction##*  }" "(--print fraction)"
  fi
  [ "$(grep -c . <<<"$table")" = 19 ] ||
    fail "--print printed other than a heading, 13 lines and 5 float lines:
$table"
  echo "$table"
}

case "$case_name" in
options)
  options
  ;;
no_display)
  no_display
  ;;
refused)
  refused
  ;;
print_defaults)
  # No store: the defaults. The window opens with the value of the command line.
  print_matches_window 0x12345678
  ;;
print_plain)
  # Lower case, no zero fill, a plus sign, no colour-code signs, mixed sign sets.
  print_matches_window -200 "HexUpperCase=0 ZeroFill=0 ShowSignedPlusSign=1
    ApplyWebColorSign=0 ApplyWinColorSign=0 32BITSignSet=0 16BITSignSet=1 8BITSignSet=5"
  ;;
print_signed)
  # Every column signed, zero fill in lower case, the web sign only; the float panel shown.
  print_matches_window '#80ff8000' "HexUpperCase=0 ShowSignedPlusSign=1 ApplyWinColorSign=0
    32BITSignSet=1 16BITSignSet=3 8BITSignSet=15 DisplayFloatPanel=1"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
