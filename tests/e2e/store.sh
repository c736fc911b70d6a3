#!/usr/bin/env bash
# The settings store of the real program against damaged files and a kill in the middle
# of a save, on a private Xvfb display:
#   store.sh CASE ZARNEL CLIPBOARD_HELPER STORE_HELPER [LOOK_HELPER]
# A file case prepares the configuration folder, starts the program, checks what it
# loaded, presses Close and checks the file. Close saves what was loaded, so the saved
# file shows both the values that were kept and the defaults that replaced bad ones; the
# window's width shows whether the logo strip's value was read (560 with it, 502 without).
# kill_save aims SIGKILL at the save ZARNEL_KILL_ROUNDS times (default 100). full_disk,
# odd_files and two_windows try a full disk, a FIFO or a device in the file's place, and
# two copies of the program on one file. LOOK_HELPER defaults to e2e_look beside the
# clipboard helper.
set -u
case_name=${1:?case}
zarnel=${2:?zarnel executable}
clipboard=${3:?clipboard helper}
helper=${4:?store helper}
look=${5:-$(dirname "$clipboard")/e2e_look}

. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

dir=$(dirname "$store")
good='[Settings]\nZeroFill=0\n16BITSignSet=2\nDisplayMainDialogLogo=1\n'
declare -A defaults=([HexUpperCase]=1 [ZeroFill]=1 [SelectAllOnFocus]=1
  [ApplyAlphaOnTriCircle]=1 [ApplyWebColorSign]=1 [ApplyWinColorSign]=1 [BitsZeroIndex]=0
  [ShowSignedPlusSign]=0 [DisplayMainDialogLogo]=0 [32BITSignSet]=1 [16BITSignSet]=3
  [8BITSignSet]=0 [AlwaysOnTop]=0 [DisplayFloatPanel]=0)

# Starts the program and waits for its window; checks its width and sets win.
# After many programs killed outright, Xvfb now and then refuses one connection; that
# start is tried again (and counted) once the server answers again, anything else fails.
x_refusals=0
display_answers() { xdotool getmouselocation >/dev/null 2>&1; }
open_window() { # width
  local try
  win=""
  for try in 1 2 3; do
    start_app
    win=$(wait_window "Halvern Zarnel") && break
    grep -q "could not connect to display" "$work/app.log" || fail "no main window"
    wait_exit || fail "the program refused by the X server did not end"
    x_refusals=$((x_refusals + 1))
    wait_until 5 display_answers || fail "the X server does not answer"
  done
  [ -n "$win" ] || fail "no main window"
  local geometry
  geometry=$(xdotool getwindowgeometry "$win" | grep Geometry)
  [[ "$geometry" == *"${1}x579"* ]] || fail "window $geometry, expected width $1"
}

# Presses Close (the window is WIDTH wide, 560 with the logo strip) and waits for the
# program to end; sets close_ms to the time from the press to the end.
close_window() { # width
  local x y start
  logo_strip=0
  [ "$1" = 560 ] && logo_strip=1
  read -r x y <<<"$(place Close)"
  # The server takes the move before the press that follows it.
  xdotool mousemove --window "$win" "$x" "$y"
  start=$(now_ms)
  xdotool click 1
  wait_exit || fail "the program did not end after Close"
  close_ms=$(($(now_ms) - start))
}

# Fails unless the saved file holds the defaults overridden by NAME=VALUE words as the
# program reads them (in the Settings group, the last line of a name wins), and keeps
# every other line of the file as it was before the program started ($work/before), in
# order: a save changes its own lines and nothing else.
expect_saved() { # NAME=VALUE...
  [ -f "$store" ] || fail "no settings file after Close"
  local name expected actual ours
  declare -A want
  for name in "${!defaults[@]}"; do want[$name]=${defaults[$name]}; done
  for word in "$@"; do want[${word%%=*}]=${word#*=}; done
  for name in "${!want[@]}"; do
    actual=$(LC_ALL=C awk -v key="$name" 'BEGIN { RS = "\r\n|\r|\n" }
      /^\[/ { group = $0; next }
      group == "[Settings]" && index($0, key "=") == 1 { value = substr($0, length(key) + 2) }
      END { print value }' "$store")
    [ "$actual" = "${want[$name]}" ] ||
      fail "expected $name=${want[$name]}, read '$actual' from: $(grep -a -- "^$name=" "$store" | tr '\n' ' ')"
  done
  if [ -f "$work/before" ]; then
    ours="^($(IFS='|'; echo "${!defaults[*]}"))=|^\[Settings\]$|^$"
    cmp -s <(LC_ALL=C grep -avE "$ours" "$work/before") <(LC_ALL=C grep -avE "$ours" "$store") ||
      fail "the save changed lines that are not its own"
  fi
}

# Fails if the folder holds anything but the settings file and the names given.
expect_only() { # NAME...
  local extra
  extra=$(ls -A "$dir" | grep -vx -e Zarnel.conf "${@/#/-e}")
  [ -z "$extra" ] || fail "left in the settings folder: $extra"
}

# Runs the program as an unprivileged user, so that permissions apply; skips where that
# cannot be done.
unprivileged() {
  if [ "$(id -u)" != 0 ]; then
    return 0
  fi
  command -v setpriv >/dev/null || { echo "SKIP: running as root without setpriv"; exit 77; }
  APP_RUNNER="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$work" "$XDG_CONFIG_HOME"
  chown -R 65534:65534 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
}

# Starts the program on the prepared folder, checks the window's width, presses Close and
# checks the saved file and the folder.
run_case() { # width NAME=VALUE...
  local width=$1
  shift
  [ -f "$store" ] && cp "$store" "$work/before"
  start_x 24
  open_window "$width"
  close_window "$width"
  expect_saved "$@"
  expect_only
}

# A file case: CONTENTS (printf format) in the store, then run_case.
file_case() { # contents width NAME=VALUE...
  mkdir -p "$dir"
  printf "$1" >"$store"
  shift
  run_case "$@"
}

# The N-th smallest of the numbers given.
nth() { # n number...
  local n=$1
  shift
  printf '%s\n' "$@" | sort -n | sed -n "${n}p"
}

case "$case_name" in
garbage)
  mkdir -p "$dir"
  "$helper" junk 4096 1 >"$store" || fail "no junk"
  printf "\n$good" >>"$store"
  run_case 560 ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1
  ;;
cut_mid_line)
  file_case "${good}HexUpperCase=0\n32BITSign" 560 \
    ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1 HexUpperCase=0
  ;;
not_a_number)
  file_case "${good}8BITSignSet=abc\nHexUpperCase=no\nBitsZeroIndex=0x1\n[Other]\nkey=value\n" 560 \
    ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1
  grep -qx '\[Other\]' "$store" && grep -qx 'key=value' "$store" ||
    fail "the well-formed group of another program was not kept"
  ;;
out_of_range)
  file_case "${good}32BITSignSet=4294967296\n8BITSignSet=99999999999999999999\n" 560 \
    ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1
  ;;
negative)
  # Negative numbers are two's complement: -1 makes all four byte columns signed, and
  # Close stores the panel's four column bits. Any non-zero number sets a flag.
  file_case "${good}8BITSignSet=-1\nBitsZeroIndex=-5\n" 560 \
    ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1 8BITSignSet=15 BitsZeroIndex=1
  ;;
junk_10mib)
  mkdir -p "$dir"
  "$helper" junk $((10 * 1024 * 1024)) 2 >"$store" || fail "no junk"
  run_case 502
  ;;
directory)
  mkdir -p "$store"
  start_x 24
  open_window 502
  close_window 502
  [ -d "$store" ] || fail "the directory in place of the file is gone"
  expect_only
  ;;
unreadable)
  mkdir -p "$dir"
  printf "$good" >"$store"
  unprivileged
  chmod 000 "$store"
  start_x 24
  open_window 502
  close_window 502
  [ "$(cat "$store")" = "$(printf "$good")" ] || fail "the unreadable file changed"
  expect_only
  ;;
readonly_folder)
  mkdir -p "$dir"
  printf "$good" >"$store"
  unprivileged
  chmod 444 "$store"
  chmod 555 "$dir"
  start_x 24
  open_window 560
  close_window 560
  [ "$(cat "$store")" = "$(printf "$good")" ] || fail "the read-only file changed"
  expect_only
  ;;
empty)
  file_case '' 502
  ;;
duplicate_keys)
  # The last of two values wins, a group given twice is one group.
  file_case "[Settings]\nZeroFill=1\nDisplayMainDialogLogo=0\nZeroFill=0\n[Settings]\nDisplayMainDialogLogo=1\n" \
    560 ZeroFill=0 DisplayMainDialogLogo=1
  ;;
header_only)
  file_case '[Settings]\n' 502
  ;;
stale_lock)
  # What a save killed before it wrote anything leaves: an empty lock, a temporary file,
  # QLockFile's removal lock. Close must neither wait for them nor leave them.
  mkdir -p "$dir"
  printf "$good" >"$store"
  : >"$store.lock"
  printf 'partial' >"$store.saving-Ab3dE9"
  : >"$store.lock.rmlock"
  printf 'mine' >"$dir/notes.txt"
  start_x 24
  open_window 560
  close_window 560
  [ "$close_ms" -lt 1000 ] || fail "Close took $close_ms ms with a stale lock"
  expect_saved ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1
  expect_only notes.txt
  echo "stale lock: Close to exit in $close_ms ms"
  ;;
full_disk)
  # The settings folder on a small tmpfs that is full: Close cannot save, and the old file
  # must stay byte for byte, with nothing left beside it. Then with one page free and a
  # file larger than that, so that the save's writes stop part-way.
  [ "$(id -u)" = 0 ] || { echo "SKIP: mounting a small tmpfs needs root"; exit 77; }
  mkdir -p "$dir"
  mount -t tmpfs -o size=64k,mode=755 zarnel-full "$dir" 2>"$work/mount.log" ||
    { echo "SKIP: cannot mount a tmpfs here: $(head -n 1 "$work/mount.log")"; exit 77; }
  # shellcheck disable=SC2016 # expanded at exit
  at_exit 'umount -l "$dir" 2>/dev/null'
  start_x 24
  report=""
  for free in 0 4096; do
    rm -f "$dir"/*
    if [ "$free" = 0 ]; then
      printf "$good" >"$store"
    else
      { printf "$good[Other]\n"; for i in $(seq 400); do echo "key$i=some value $i"; done; } >"$store"
    fi
    cp "$store" "$work/before"
    dd if=/dev/zero of="$dir/filler" bs=4096 2>/dev/null
    [ "$free" = 0 ] || truncate -s "-$free" "$dir/filler"
    open_window 560
    close_window 560
    bytes=$(stat -c %s "$store")
    report+=" $(stat -c %s "$work/before")-byte file with $free bytes free: $bytes bytes after Close;"
    cmp -s "$store" "$work/before" || fail "$free bytes free: the file changed to $bytes bytes: $(head -c 200 "$store")"
    expect_only filler
  done
  echo "full_disk:${report%;}"
  ;;
two_windows_signs)
  # Two copies on one file flip the signs of the two columns of one panel (the 16-bit low
  # half in A, the high half in B; both start signed) and close in either order: the
  # sign set keeps both flips.
  wide_signed_hover=$(bitmap ToggleSignedHover)
  wide_unsigned_hover=$(bitmap ToggleUnsignedHover)
  two_windows_shown() {
    win_a=$(xdotool search --onlyvisible --pid "$pid_a" 2>/dev/null | head -n 1)
    win_b=$(xdotool search --onlyvisible --pid "$pid_b" 2>/dev/null | head -n 1)
    [ -n "$win_a" ] && [ -n "$win_b" ]
  }
  flip() { # window place
    click "$1" "$2"
    hover_look "$1" "$2" "$wide_signed_hover"
    click_again "$1" "$2"
    hover_look "$1" "$2" "$wide_unsigned_hover"
  }
  mkdir -p "$dir"
  start_x 24
  for round in 1 2; do
    rm -f "$store"
    start_app
    pid_a=$app_pid
    start_app
    pid_b=$app_pid
    wait_until 10 two_windows_shown || fail "round $round: not two windows"
    xdotool windowmove --sync "$win_a" 0 0 windowmove --sync "$win_b" 640 0
    flip "$win_a" "low half, bits 1 to 16, signed"
    flip "$win_b" "high half, bits 17 to 32, signed"
    order=("$win_a $pid_a" "$win_b $pid_b")
    [ "$round" = 2 ] && order=("$win_b $pid_b" "$win_a $pid_a")
    for entry in "${order[@]}"; do
      read -r win app_pid <<<"$entry"
      close_window 502
    done
    expect_saved 16BITSignSet=0
    expect_only
  done
  echo "two_windows_signs: both flips kept, closed in either order"
  ;;
root_link)
  # Root starts the program with a user's settings folder, in which the user planted a
  # link to a file of root's: Close must not write through it, and says why in one line.
  # Root's first save in that folder makes nothing there either. The user's own link to
  # the user's own file, private, with an ACL and an extended attribute, is followed when
  # the user runs the program, and the file stays the user's with all of that.
  [ "$(id -u)" = 0 ] || { echo "SKIP: needs root"; exit 77; }
  command -v setpriv >/dev/null || { echo "SKIP: running as root without setpriv"; exit 77; }
  user=4242
  mkdir -p "$dir"
  chown "$user:$user" "$XDG_CONFIG_HOME" "$dir"
  printf 'root data\n' >"$work/root-file"
  ln -s "$work/root-file" "$store"
  chown -h "$user:$user" "$store"
  start_x 24
  open_window 502
  close_window 502
  [ "$(cat "$work/root-file")" = "root data" ] || fail "root's file was written through the link"
  [ "$(grep -c "settings not saved.*belongs to another user; run Zarnel as that user" "$work/app.log")" = 1 ] ||
    fail "no line on standard error: $(cat "$work/app.log")"
  [ "$(stat -c %U "$work/root-file")" = root ] || fail "root's file changed owner"
  rm "$store"
  rmdir "$dir"
  open_window 502
  close_window 502
  [ ! -e "$dir" ] || fail "root made $(ls -lad "$dir")"
  grep -q "settings not saved" "$work/app.log" || fail "the refused first save said nothing"
  mkdir -p "$dir" "$work/dotfiles"
  chown "$user:$user" "$dir" "$work/dotfiles"
  printf "$good" >"$work/dotfiles/zarnel.conf"
  chown "$user:$user" "$work/dotfiles/zarnel.conf"
  chmod 600 "$work/dotfiles/zarnel.conf"
  setfacl -m u:4243:r "$work/dotfiles/zarnel.conf"
  setfattr -n user.note -v kept "$work/dotfiles/zarnel.conf"
  ln -s "$work/dotfiles/zarnel.conf" "$store"
  chown -h "$user:$user" "$store"
  cp "$work/dotfiles/zarnel.conf" "$work/before"
  acl_before=$(getfacl -n "$work/dotfiles/zarnel.conf" 2>/dev/null)
  ino_before=$(stat -c %i "$work/dotfiles/zarnel.conf")
  APP_RUNNER="setpriv --reuid=$user --regid=$user --clear-groups"
  chmod 755 "$work"
  chown "$user:$user" "$XDG_RUNTIME_DIR"
  open_window 560
  close_window 560
  [ -L "$store" ] || fail "the link was replaced"
  [ "$(stat -c %i "$work/dotfiles/zarnel.conf")" != "$ino_before" ] || fail "no new file"
  expect_saved ZeroFill=0 16BITSignSet=2 DisplayMainDialogLogo=1
  # With an ACL, the group's permission bits show its mask (r--, so mode 640).
  [ "$(stat -c '%u:%g %a' "$work/dotfiles/zarnel.conf")" = "$user:$user 640" ] ||
    fail "owner and mode now $(stat -c '%u:%g %a' "$work/dotfiles/zarnel.conf")"
  [ "$(getfacl -n "$work/dotfiles/zarnel.conf" 2>/dev/null)" = "$acl_before" ] ||
    fail "the ACL changed: $(getfacl -n "$work/dotfiles/zarnel.conf" 2>&1 | tr '\n' ' ')"
  getfacl -n "$work/dotfiles/zarnel.conf" 2>/dev/null | grep -qx "group::---" ||
    fail "the group gained access"
  [ "$(getfattr --only-values -n user.note "$work/dotfiles/zarnel.conf" 2>/dev/null)" = kept ] ||
    fail "the extended attribute was lost"
  ;;
root_race)
  # Root runs the program with the settings of a user who attacks while it runs: two
  # loops of that user's exchange the settings folder, and the folder above it, with
  # links to root's own files and folders as fast as they can. In every one of
  # ZARNEL_RACE_ROUNDS (default 200) start-and-Close rounds, root must refuse to save
  # (one line), and no decoy may change owner, mode or content or gain a file.
  [ "$(id -u)" = 0 ] || { echo "SKIP: needs root"; exit 77; }
  command -v setpriv >/dev/null || { echo "SKIP: running as root without setpriv"; exit 77; }
  user=4242
  rounds=${ZARNEL_RACE_ROUNDS:-200}
  home="$work/home"
  export XDG_CONFIG_HOME="$home/.config"
  store="$XDG_CONFIG_HOME/Tolvik_Zarnel/Zarnel.conf"
  dir=$(dirname "$store")
  mkdir -p "$dir" "$work/decoys/folder" "$work/decoys/config/Tolvik_Zarnel"
  printf 'root data\n' >"$work/decoys/file"
  printf 'root settings\n' >"$work/decoys/config/Tolvik_Zarnel/Zarnel.conf"
  chmod 600 "$work/decoys/file"
  chmod 755 "$work" "$work/decoys"
  chown -R "$user:$user" "$home"
  decoys() { find "$work/decoys" -printf '%p %u:%g %m %s\n' | sort; md5sum "$work/decoys/file" "$work/decoys/config/Tolvik_Zarnel/Zarnel.conf"; }
  decoys >"$work/decoys-before"
  # Niced, so that the program and the X server get the processor first; the loops still
  # swap thousands of times a second in the gaps.
  attacker="nice -n 10 setpriv --reuid=$user --regid=$user --clear-groups $helper swap"
  # One after the other: the first makes its links in the folder the second swaps away.
  $attacker "$dir" "$work/decoys/folder" "$work/decoys/file" >"$work/swap1.log" 2>&1 &
  track $!
  wait_until 10 grep -q ready "$work/swap1.log" || fail "the attacker did not start: $(cat "$work/swap1.log")"
  $attacker "$XDG_CONFIG_HOME" "$work/decoys/config" "$work/decoys/folder" >"$work/swap2.log" 2>&1 &
  track $!
  wait_until 10 grep -q ready "$work/swap2.log" || fail "the attacker did not start: $(cat "$work/swap2.log")"
  attackers="${cleanup_pids[*]: -2}"
  start_x 24
  refused=0 start=$SECONDS
  for round in $(seq "$rounds"); do
    open_window 502
    close_window 502
    grep -q "settings not saved.*belongs to another user; run Zarnel as that user" "$work/app.log" &&
      refused=$((refused + 1))
    cmp -s "$work/decoys-before" <(decoys) || fail "round $round: a decoy changed: $(diff "$work/decoys-before" <(decoys) | tail -n 4)"
  done
  # shellcheck disable=SC2086 # two process ids
  kill -0 $attackers || fail "the attacker stopped: $(cat "$work/swap1.log" "$work/swap2.log")"
  [ "$refused" = "$rounds" ] || fail "$refused of $rounds saves refused with a line"
  echo "root_race: $rounds rounds in $((SECONDS - start)) s, every save refused, decoys unchanged"
  ;;
odd_files)
  # Things that are not a regular file in the file's place: none is opened blocking, and
  # none is written over or replaced. The device is a private one (1,3, a null device) on
  # the scratch folder, and needs root.
  mkdir -p "$dir"
  start_x 24
  mkfifo "$dir/fifo"
  for kind in fifo link_to_fifo device link_to_device; do
    rm -f "$store"
    case "$kind" in
    fifo) mkfifo "$store" ;;
    link_to_fifo) ln -s fifo "$store" ;;
    device | link_to_device)
      [ "$(id -u)" = 0 ] || { echo "odd_files: no device node without root"; continue; }
      [ -e "$dir/null" ] || mknod "$dir/null" c 1 3 || fail "mknod"
      [ "$kind" = device ] && { rm -f "$dir/null"; mknod "$store" c 1 3 || fail "mknod"; }
      [ "$kind" = link_to_device ] && ln -s null "$store"
      ;;
    esac
    before=$(stat -c '%F %t,%T' "$store"; readlink "$store")
    start=$(now_ms)
    timeout 20 "$zarnel" --print 1 >"$work/print.log" 2>&1 || fail "$kind: --print did not end: $?"
    print_ms=$(($(now_ms) - start))
    grep -q . "$work/print.log" || fail "$kind: --print printed nothing"
    open_window 502
    close_window 502
    [ "$(stat -c '%F %t,%T' "$store"; readlink "$store")" = "$before" ] ||
      fail "$kind: was $before, now $(stat -c '%F %t,%T' "$store"; readlink "$store")"
    [ -p "$dir/fifo" ] || fail "$kind: the FIFO is no longer one"
    [ ! -e "$dir/null" ] || [ -c "$dir/null" ] || fail "$kind: the device is no longer one"
    echo "odd_files: $kind: --print in $print_ms ms, still: $before"
  done
  ;;
two_windows)
  # Two copies on one file, each changing another preference - one a sign set that Close
  # saves, the other a flag through the Settings dialog - closed in either order: both
  # changes are kept, ten rounds out of ten. Odd rounds start from a file, even ones from
  # none.
  rounds=${ZARNEL_TWO_WINDOW_ROUNDS:-10}
  narrow_signed_hover=$(bitmap ShortSignedHover)
  narrow_unsigned_hover=$(bitmap ShortUnsignedHover)
  # The windows of the two copies; sets win_a and win_b.
  two_windows_shown() {
    win_a=$(xdotool search --onlyvisible --pid "$pid_a" 2>/dev/null | head -n 1)
    win_b=$(xdotool search --onlyvisible --pid "$pid_b" 2>/dev/null | head -n 1)
    [ -n "$win_a" ] && [ -n "$win_b" ]
  }
  mkdir -p "$dir"
  start_x 24
  kept=0
  for round in $(seq "$rounds"); do
    rm -f "$store"
    base=()
    if [ $((round % 2)) = 1 ]; then
      printf '[Settings]\nZeroFill=0\n16BITSignSet=2\n' >"$store"
      base=(ZeroFill=0 16BITSignSet=2)
    fi
    start_app
    pid_a=$app_pid
    start_app
    pid_b=$app_pid
    wait_until 10 two_windows_shown || fail "round $round: not two windows"
    xdotool windowmove --sync "$win_a" 0 0 windowmove --sync "$win_b" 640 0
    expect_field "$win_a" "32-bit value, decimal" "0" "of window A at start"
    expect_field "$win_b" "32-bit value, decimal" "0" "of window B at start"
    # A: the lowest byte becomes signed (a sign toggle's first click activates the
    # column; once the panel has found the pointer there, the second switches it).
    click "$win_a" "byte 1, bits 1 to 8, signed"
    hover_look "$win_a" "byte 1, bits 1 to 8, signed" "$narrow_unsigned_hover"
    click_again "$win_a" "byte 1, bits 1 to 8, signed"
    hover_look "$win_a" "byte 1, bits 1 to 8, signed" "$narrow_signed_hover"
    # B: the bits bar counts from zero, through the Settings dialog (saved on its OK).
    click "$win_b" Settings
    box=$(wait_window "Zarnel Settings") || fail "round $round: no Settings dialog"
    click "$box" "Zarnel Settings/Bits bar zero indexed"
    click "$box" "Zarnel Settings/OK"
    wait_until 5 not window_shown "Zarnel Settings" ||
      fail "round $round: the Settings dialog did not close"
    order=("$win_a $pid_a" "$win_b $pid_b")
    [ $((round % 2)) = 0 ] && order=("$win_b $pid_b" "$win_a $pid_a")
    for entry in "${order[@]}"; do
      read -r win app_pid <<<"$entry"
      close_window 502
    done
    if grep -qx '8BITSignSet=1' "$store" && grep -qx 'BitsZeroIndex=1' "$store"; then
      kept=$((kept + 1))
      expect_saved "${base[@]}" 8BITSignSet=1 BitsZeroIndex=1
    else
      echo "round $round: $(grep -E '^(8BITSignSet|BitsZeroIndex)=' "$store" | tr '\n' ' ')"
    fi
    expect_only
  done
  echo "two_windows: both changes kept in $kept of $rounds rounds"
  [ "$kept" = "$rounds" ] || fail "a change was lost in $((rounds - kept)) of $rounds rounds"
  ;;
kill_save)
  rounds=${ZARNEL_KILL_ROUNDS:-100}
  mkdir -p "$dir"
  printf '[Settings]\nZeroFill=0\n' >"$work/old"
  start_x 24
  # The file a complete save gives.
  cp "$work/old" "$store"
  open_window 502
  close_window 502
  cp "$store" "$work/new"
  cmp -s "$work/old" "$work/new" && fail "a save did not change the file"
  killed=0 finished=0 old=0 new=0 starts=() saves=()
  declare -A at_event
  for round in $(seq "$rounds"); do
    cp "$work/old" "$store"
    open_window 502
    disown "$app_pid" # no "Killed" report from the shell for each round
    # The N-th change in the folder, N from 1 to 8: the lock, the temporary file, the
    # rename, the lock's removal and whatever lies between.
    "$helper" kill-at-event "$dir" "$app_pid" $(((round - 1) % 8 + 1)) >"$work/kill.log" &
    killer=$!
    wait_until 5 grep -q ready "$work/kill.log" || fail "round $round: the watcher is not ready"
    close_window 502
    wait "$killer"
    result=$(tail -n 1 "$work/kill.log")
    case "$result" in
    killed*)
      killed=$((killed + 1))
      event=$(cut -d' ' -f4 <<<"$result")
      at_event[$event]=$((${at_event[$event]:-0} + 1))
      ;;
    exited*) finished=$((finished + 1)) ;;
    *) fail "round $round: the watcher said '$result'" ;;
    esac
    if cmp -s "$store" "$work/old"; then
      old=$((old + 1))
    elif cmp -s "$store" "$work/new"; then
      new=$((new + 1))
    else
      fail "round $round ($result): the file is neither old nor new: $(head -c 300 "$store" | od -c | head -n 8)"
    fi
    # The next run starts and saves at once, and cleans up after the killed one.
    start=$(now_ms)
    open_window 502
    start_ms=$(($(now_ms) - start))
    close_window 502
    starts+=("$start_ms")
    saves+=("$close_ms")
    # A stall of the kind a stale lock caused (30 s) fails at once; how long a start and a
    # save take is reported below and measured by bench_store, not checked here. The bound
    # is far above a start on a loaded machine (3.7 s seen with ten jobs on two cores).
    [ "$start_ms" -lt 10000 ] || fail "round $round ($result): the next run took $start_ms ms to start"
    [ "$close_ms" -lt 10000 ] || fail "round $round ($result): the next save took $close_ms ms"
    cmp -s "$store" "$work/new" || fail "round $round ($result): the next save did not write the file"
    expect_only
  done
  events=$(for e in "${!at_event[@]}"; do echo -n "$e ${at_event[$e]}, "; done)
  start_median=$(nth $(((rounds + 1) / 2)) "${starts[@]}")
  save_median=$(nth $(((rounds + 1) / 2)) "${saves[@]}")
  start_max=$(nth "$rounds" "${starts[@]}")
  save_max=$(nth "$rounds" "${saves[@]}")
  echo "kill_save: $rounds rounds; killed inside the save $killed (${events%, }), finished first $finished;" \
    "file old $old, new $new; next run: start median $start_median ms (slowest $start_max)," \
    "save median $save_median ms (slowest $save_max); X connections refused $x_refusals"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case_name)"
