#!/usr/bin/env bash
# The installer under Wine, in a private prefix, used as an administrator would: a silent
# install puts the program, the README and the licence texts in Program Files\Zarnel, a
# Start-menu shortcut to the program and an Apps & features entry in place, and the
# installed program runs; the next version replaces it (one copy, the newer); the older
# version is then refused with its message; the silent uninstall leaves nothing it
# installed, only the user's preferences; a damaged installer is refused and leaves
# nothing.
#   msi_e2e.sh MSI VERSION NEXT_MSI NEXT_VERSION LINUX_ZARNEL
# NEXT_MSI is the installer of the same program built with the next version.
set -euo pipefail
case_name=msi
[ $# -eq 5 ] || { echo "usage: msi_e2e.sh MSI VERSION NEXT_MSI NEXT_VERSION LINUX_ZARNEL" >&2; exit 2; }
msi=$1
version=$2
next_msi=$3
next_version=$4
linux_zarnel=$5
for tool in wine wineserver winepath msiextract msiinfo wrestool python3; do
  command -v "$tool" >/dev/null || { echo "FAIL ($case_name): $tool is not installed" >&2; exit 1; }
done

zarnel=none # set once installed
# shellcheck source=../e2e/harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh"
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# No .NET or Gecko set-up, and no menu entries or icons on the build machine for the
# shortcut the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
at_exit 'wineserver -k 2>/dev/null || true'

start_x 24
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 3 "$work/wineboot.log")"
wineserver -w

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Zarnel"
settings='HKCU\Software\Tolvik_Zarnel\Zarnel\Settings'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installer_cache() { { find "$drive/windows/Installer" -mindepth 1 2>/dev/null || true; } | LC_ALL=C sort; }
installer_cache >"$work/installer-before"

# msiexec, silent, with a full log; returns its exit status.
msiexec() { # log option package
  local status=0
  wine msiexec "$2" "$(winepath -w "$3")" /qn /l*v "$(winepath -w "$1")" >/dev/null 2>&1 ||
    status=$?
  wineserver -w
  return $status
}

# The Apps & features entries named Zarnel, one line each: key, version, publisher,
# NoModify, NoRepair.
entries() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | python3 -c '
import re, sys
entries, key = {}, None
for line in sys.stdin:
    if line.startswith("HKEY_"):
        key = line.strip()
        entries[key] = {}
    elif key and (m := re.match(r"^ +(\S+) +REG_\w+ +(.*)$", line)):
        entries[key][m.group(1)] = m.group(2).strip()
for key, v in entries.items():
    if v.get("DisplayName") == "Zarnel":
        print(key.rsplit("\\", 1)[-1], v.get("DisplayVersion"), v.get("Publisher"),
              v.get("NoModify"), v.get("NoRepair"), sep="\t")'
}

# The ProductVersion string of an executable's version resource.
exe_version() { # exe
  wrestool -x --raw --type=16 "$1" | python3 -c '
import re, sys
found = re.search("ProductVersion\0+([^\0]*)", sys.stdin.buffer.read().decode("utf-16-le", "replace"))
print(found.group(1) if found else "")'
}

# Start-menu shortcuts named Zarnel, of all users or of the current one (Wine makes a
# per-machine package's shortcuts in the latter), one line each: the file, then the
# target and the working folder that the shortcut holds.
shortcuts() {
  find "$drive" -ipath '*/Start Menu/Programs/*' -iname 'zarnel*.lnk' -print0 |
    xargs -0 -r -n 1 python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 20)[0]
at = 76
if flags & 0x01:  # a list of shell item ids
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & 0x02:  # where the target is: its local path
    size, _, _, _, local = struct.unpack_from("<5I", data, at)
    target = data[at + local:data.index(b"\0", at + local)].decode("latin-1")
    at += size
strings = []
for bit in (0x04, 0x08, 0x10, 0x20, 0x40):  # description, path, folder, arguments, icon
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        strings.append(data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0"))
        at += 2 + 2 * count
    else:
        strings.append("")
print(sys.argv[1].rsplit("/Start Menu/", 1)[-1], target, strings[2], sep="\t")'
}

# What an installed copy must be: exactly the package's files, one shortcut to the
# program, one Apps & features entry of that version, and a program of that version.
expect_installed() { # package version
  rm -rf "$work/package"
  msiextract -C "$work/package" "$1" >/dev/null
  diff -r "$work/package/Zarnel" "$folder" >&2 || fail "$2: the installed files are not the package's"
  [ -s "$folder/licenses/INDEX.txt" ] || fail "$2: no licence index"
  local links
  links=$(shortcuts)
  [ "$(wc -l <<<"$links")" -eq 1 ] || fail "$2: not one Start-menu shortcut: $links"
  [[ "$links" == *"Programs/Zarnel.lnk"$'\t''C:\Program Files\Zarnel\zarnel.exe'$'\t''C:\Program Files\Zarnel\'* ]] ||
    fail "$2: the shortcut does not start the installed program: $links"
  local found
  found=$(entries)
  [ "$(wc -l <<<"$found")" -eq 1 ] || fail "$2: not one Apps & features entry: $found"
  [[ "$found" == *$'\t'"$2"$'\tTolvik\t0x1\t0x1' ]] ||
    fail "$2: Apps & features entry: $found (expected version $2, Tolvik, no Modify, no Repair)"
  [ "$(exe_version "$folder/zarnel.exe")" = "$2" ] ||
    fail "$2: the installed program is version $(exe_version "$folder/zarnel.exe")"
  # Apps & features shows the icon the installer keeps with its registration.
  local icon
  icon=$(wine reg query 'HKCR\Installer\Products' /s 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *ProductIcon *REG_SZ *//p')
  [ -n "$icon" ] && [ -s "$(winepath -u "$icon")" ] || fail "$2: no product icon ($icon)"
}

# --- Install.
msiexec "$work/install.log" /i "$msi" || fail "the install failed: $(tail -n 5 "$work/install.log")"
expect_installed "$msi" "$version"
echo "installed $version: $(shortcuts | cut -f1), entry $(entries | cut -f1,2)"

# --- The installed program prints as on Linux and shows its window.
wine "$folder/zarnel.exe" --print 0x80FF8000 2>"$work/print.err" | tr -d '\r' >"$work/print-wine.txt" ||
  fail "the installed program's --print failed: $(cat "$work/print.err")"
"$linux_zarnel" --print 0x80FF8000 | diff -u - "$work/print-wine.txt" >&2 ||
  fail "the installed program's --print differs from Linux"
zarnel=$folder/zarnel.exe
APP_RUNNER=wine
start_app
wait_window "Halvern Zarnel" >/dev/null || fail "the installed program shows no window"
kill "$app_pid"
wait_exit || fail "the installed program did not end"
wineserver -w
# A preference of the user's, as the program keeps it.
wine reg add "$settings" /v ZeroFill /t REG_DWORD /d 1 /f >/dev/null 2>&1
wineserver -w

# --- The next version replaces it.
msiexec "$work/upgrade.log" /i "$next_msi" ||
  fail "the upgrade failed: $(tail -n 5 "$work/upgrade.log")"
expect_installed "$next_msi" "$next_version"
echo "upgraded to $next_version: one copy"

# --- The older version is refused, by the downgrade rule and with its message, and the
# newer one stays. (Windows shows the message; Wine's log does not carry it, but names the
# property the rule set, which is the launch condition's.)
if msiexec "$work/downgrade.log" /i "$msi"; then
  fail "installing $version over $next_version was not refused"
fi
grep -q "^Property(S): WIX_DOWNGRADE_DETECTED = {" "$work/downgrade.log" ||
  fail "the refusal did not come from the downgrade rule"
msiinfo export "$msi" LaunchCondition | tr -d '\r' |
  grep -q $'^NOT WIX_DOWNGRADE_DETECTED\tA newer version of Zarnel is already installed.' ||
  fail "the package's downgrade refusal has no message"
expect_installed "$next_msi" "$next_version"
echo "$version over $next_version refused"

# --- Uninstall: nothing is left but the user's preferences.
product_code=$(msiinfo export "$next_msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
msiexec "$work/uninstall.log" /x "$next_msi" ||
  fail "the uninstall failed: $(tail -n 5 "$work/uninstall.log")"
# What the program itself keeps in a user's local application data is the user's.
left=$(find "$drive" -iname '*zarnel*' | grep -v '/users/[^/]*/AppData/Local/' || true)
[ -z "$left" ] || fail "left after the uninstall: $left"
[ -z "$(entries)" ] || fail "Apps & features still lists $(entries)"
installer_cache >"$work/installer-after"
diff "$work/installer-before" "$work/installer-after" >&2 ||
  fail "the installer's cache keeps files of the package"
# The registry names the product nowhere but in the user's preferences, neither by its
# product code nor in the packed form Windows Installer keys use.
packed=$(python3 -c 'import sys, uuid
b = uuid.UUID(sys.argv[1]).hex.upper()
print(b[7::-1] + b[11:7:-1] + b[15:11:-1] + "".join(b[i + 1] + b[i] for i in range(16, 32, 2)))' \
  "$product_code")
registry=$(cat "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg")
kept=$(grep -i -e zarnel -e "${product_code//[\{\}]/}" -e "$packed" <<<"$registry" |
  grep -v '^\[Software\\\\Tolvik_Zarnel\\\\Zarnel' || true)
[ -z "$kept" ] || fail "the registry still names the product: $kept"
wine reg query "$settings" /v ZeroFill 2>/dev/null | tr -d '\r' | grep -Eq 'ZeroFill +REG_DWORD +0x1$' ||
  fail "the user's preferences went with the uninstall"
echo "uninstalled: the user's preferences stay"

# --- A damaged installer is refused and leaves nothing.
size=$(stat -c %s "$msi")
head -c $((size / 2)) "$msi" >"$work/truncated.msi"
printf 'not an installer\r\n' >"$work/text.msi"
for bad in truncated text; do
  if msiexec "$work/$bad.log" /i "$work/$bad.msi"; then
    fail "the $bad package was installed"
  fi
  [ ! -e "$folder" ] && [ -z "$(entries)" ] && [ -z "$(shortcuts)" ] ||
    fail "the $bad package left files or an entry behind"
done
echo "PASS ($case_name)"
