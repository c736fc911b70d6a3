#!/usr/bin/env bash
# Builds the Debian package with CPack in BUILD_DIR and checks it:
#   check.sh BUILD_DIR
# its file list and control fields, the desktop entry (desktop-file-validate), the
# AppStream metainfo (appstreamcli) and the whole package (lintian: no error). As root and
# with ZARNEL_PACKAGE_INSTALL=1 (a throw-away machine: CI) it also installs the package,
# runs the installed program and removes the package again, checking that every installed
# file goes. A machine without the checking tools skips the test.
set -u
build=${1:?build directory}

for tool in cpack dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh package)"; exit 77; }
done

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/cleanup.sh"
cleanup_begin
installed=""
# shellcheck disable=SC2016 # expanded at exit, when it reads installed
at_exit '[ -n "$installed" ] && dpkg -r zarnel >/dev/null 2>&1'
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

app_id=org.tolvik.Zarnel
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$build/zarnel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

# Every file the package installs, and nothing else.
expected="/usr/bin/zarnel
/usr/share/applications/$app_id.desktop
/usr/share/doc/zarnel/changelog.gz
/usr/share/doc/zarnel/copyright
/usr/share/icons/hicolor/16x16/apps/$app_id.png
/usr/share/icons/hicolor/256x256/apps/$app_id.png
/usr/share/icons/hicolor/32x32/apps/$app_id.png
/usr/share/icons/hicolor/48x48/apps/$app_id.png
/usr/share/man/man1/zarnel.1.gz
/usr/share/metainfo/$app_id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort)
[ "$files" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$files"))"

dpkg-deb -x "$deb" "$work/root"
root="$work/root"
for size in 16 32 48 256; do
  file "$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}x$size icon is not $size pixels"
done
gzip -t "$root/usr/share/man/man1/zarnel.1.gz" || fail "the manual page is not gzip"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry names another icon"

# Control fields: dependencies found by dpkg-shlibdeps, not written by hand.
control=$(dpkg-deb -f "$deb")
for field in "Package: zarnel" "Version: $version" "Section: math" "Priority: optional" \
             "Maintainer: The Zarnel developers <zarnel@example.org>"; do
  grep -qx "$field" <<<"$control" || fail "control lacks '$field'"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"

if [ "$(id -u)" -ne 0 ] || [ "${ZARNEL_PACKAGE_INSTALL:-0}" != 1 ]; then
  echo "PASS (install, run and remove skipped: they run as root with ZARNEL_PACKAGE_INSTALL=1)"
  exit 0
fi

dpkg -i "$deb" || fail "dpkg -i"
installed=1
mapfile -t owned < <(dpkg -L zarnel | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ ${#owned[@]} -eq "$(wc -l <<<"$expected")" ] || fail "dpkg owns ${#owned[@]} files"
got=$(/usr/bin/zarnel --version) || fail "/usr/bin/zarnel --version failed"
[ "$got" = "Zarnel $version" ] || fail "/usr/bin/zarnel --version printed '$got'"
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
program=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "${exec_line%% *}") ||
  fail "the desktop entry's Exec '$exec_line' does not resolve"
[ "$program" = /usr/bin/zarnel ] || fail "Exec resolves to $program"
dpkg -r zarnel || fail "dpkg -r"
# shellcheck disable=SC2034 # read at exit
installed=""
for f in "${owned[@]}"; do
  [ -e "$f" ] && fail "$f is left after dpkg -r"
done
echo "PASS (installed, ran and removed)"
