#!/usr/bin/env bash
# Cross-builds Zarnel for 64-bit Windows into build-windows/ and makes the archive
# build-windows/zarnel-<version>-windows-x86_64.zip and the installer
# build-windows/zarnel-<version>-windows-x86_64.msi (with wixl, from res/windows/zarnel.wxs);
# prints their paths.
#
# Debian ships no Qt for MinGW, so the first run builds a static one from Debian's own
# qt6-base sources (the version of the host's Qt tools, which the cross build runs) into
# ${XDG_CACHE_HOME:-~/.cache}/zarnel/qt6-mingw-<version>, about 22 minutes on two idle
# cores; later runs reuse it. Installs what is missing (with sudo when not root).
#   scripts/windows.sh [--test | --toolchain]
# --test also cross-builds the test programs and runs them under Wine (offscreen), then
# the end-to-end test of the program under Wine on a virtual X display, then installs,
# upgrades (to the same program built one version later, in build-windows/next) and
# uninstalls the installer under Wine; it needs the Linux build in build/ (scripts/test.sh
# makes it) for its reference frame and helpers.
# --toolchain only prepares what the cross build needs (the packages, the static Qt and
# GoogleTest for MinGW) and stops there, so that a CI run can build them early, beside
# other work.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

with_tests=OFF toolchain_only=0
case "${1:-}" in
  --test) with_tests=ON ;;
  --toolchain) with_tests=ON toolchain_only=1 ;;
  "") ;;
  *) echo "windows.sh: unknown argument '$1' (--test or --toolchain)" >&2; exit 2 ;;
esac

scripts/deps.sh windows

qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_debian_version%%+*}
qt_version=${qt_version#*:}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zarnel
qt_prefix=$cache/qt6-mingw-$qt_version
toolchain=$root/cmake/mingw-w64-x86_64.cmake
multiarch=$(gcc -print-multiarch)

# What the cached Qt was built from and how; a different stamp means a rebuild.
qt_features=(-release -static -static-runtime -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu -no-feature-sql -no-feature-network -no-feature-concurrent
  -no-feature-xml -no-feature-printsupport -no-feature-tabletevent
  -no-feature-androiddeployqt -no-feature-vulkan -qt-zlib -qt-pcre -qt-libpng -no-libjpeg
  -qt-harfbuzz -no-freetype -no-feature-zstd -no-feature-direct2d -no-feature-directwrite3)
qt_stamp="qt6-base $qt_debian_version; ${qt_features[*]}"

# Fetches Debian's qt6-base sources of the installed version into the current folder.
# The source index is read into private folders, so the machine's own package lists and
# sources stay as they are.
fetch_qt_sources() {
  local apt=$PWD/apt f
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/${f##*/}"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d" -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  # A source without a source index (a vendor's binary-only archive) only warns.
  apt-get -qq "${opts[@]}" update || true
  apt-get -qq "${opts[@]}" source "qt6-base=$qt_debian_version"
}

# Every licence text of the Qt sources, kept with the built Qt under its path in the
# sources; res/windows/licenses.txt picks those of the parts built into the program. A
# different layout stamp means the texts are fetched again.
licenses_layout="every text by its source path"
install_qt_licenses() { # source-folder
  local licenses=$qt_prefix/zarnel-licenses
  rm -rf "$licenses"
  mkdir -p "$licenses"
  (cd "$1" && { find LICENSES -type f -print0
    find src util -type f \( -iname '*LICEN[CS]E*' -o -name 'COPYING*' \) -print0; } |
    xargs -0 cp --parents -t "$licenses")
  echo "Qt $qt_version, built from Debian's qt6-base $qt_debian_version source package." \
    >"$licenses/Qt-SOURCE.txt"
  echo "$licenses_layout" >"$licenses/zarnel-layout.txt"
}

build_qt() {
  local work=$cache/qt6-mingw-$qt_version.build started=$SECONDS
  echo "== building a static Qt $qt_version for MinGW-w64 into $qt_prefix (once)"
  rm -rf "$work" "$qt_prefix"
  mkdir -p "$work"
  (cd "$work" && fetch_qt_sources)
  local src
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  [ -n "$src" ] || { echo "windows.sh: no qt6-base sources were unpacked" >&2; exit 1; }
  mkdir -p "$work/build"
  (cd "$work/build" &&
    "$src/configure" -prefix "$qt_prefix" -xplatform win32-g++ \
      -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
      "${qt_features[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" >"$work/configure.log" 2>&1 ||
      { tail -n 40 "$work/configure.log" >&2; exit 1; }
    cmake --build . --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
      { tail -n 40 "$work/build.log" >&2; exit 1; }
    cmake --install . >"$work/install.log" 2>&1 ||
      { tail -n 40 "$work/install.log" >&2; exit 1; })
  install_qt_licenses "$src"
  echo "$qt_stamp" >"$qt_prefix/zarnel-qt-stamp.txt"
  rm -rf "$work"
  echo "== Qt built in $((SECONDS - started)) s: $(du -sh "$qt_prefix" | cut -f1) installed"
}

mkdir -p "$cache"
# Two runs at once would build Qt into the same folder: the second waits for the first.
exec 9>"$cache/qt6-mingw.lock"
flock 9
if [ "$(cat "$qt_prefix/zarnel-qt-stamp.txt" 2>/dev/null)" != "$qt_stamp" ]; then
  build_qt
elif [ "$(cat "$qt_prefix/zarnel-licenses/zarnel-layout.txt" 2>/dev/null)" != "$licenses_layout" ]; then
  # A Qt built without its licence texts beside it (or another set of them): only the
  # sources are fetched again.
  licenses_work=$cache/qt6-licenses.work
  rm -rf "$licenses_work"
  mkdir -p "$licenses_work"
  (cd "$licenses_work" && fetch_qt_sources >/dev/null)
  install_qt_licenses "$(find "$licenses_work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
  rm -rf "$licenses_work"
fi
exec 9>&-

# GoogleTest for the cross-built test programs, from the sources Debian's libgtest-dev
# ships (the version the Linux tests use).
gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev 2>/dev/null || true)
gtest_prefix=$cache/googletest-mingw-${gtest_version%%-*}
build_gtest() {
  local work=$cache/googletest-mingw.build
  echo "== building GoogleTest $gtest_version for MinGW-w64 into $gtest_prefix (once)"
  rm -rf "$work" "$gtest_prefix"
  cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
    -Dgtest_disable_pthreads=ON >"$cache/googletest-mingw.log" 2>&1 &&
    cmake --build "$work" >>"$cache/googletest-mingw.log" 2>&1 &&
    cmake --install "$work" >>"$cache/googletest-mingw.log" 2>&1 ||
    { tail -n 40 "$cache/googletest-mingw.log" >&2; exit 1; }
  echo "$gtest_version" >"$gtest_prefix/zarnel-gtest-stamp.txt"
  rm -rf "$work"
}
cmake_tests=(-DZARNEL_TESTS=OFF)
if [ "$with_tests" = ON ]; then
  scripts/deps.sh test
  gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev)
  gtest_prefix=$cache/googletest-mingw-${gtest_version%%-*}
  exec 9>"$cache/qt6-mingw.lock"
  flock 9
  if [ "$(cat "$gtest_prefix/zarnel-gtest-stamp.txt" 2>/dev/null)" != "$gtest_version" ]; then
    build_gtest
  fi
  exec 9>&-
  # The test programs run under Wine, through CTest.
  cmake_tests=(-DZARNEL_TESTS=ON -DGTest_DIR="$gtest_prefix/lib/cmake/GTest"
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)")
fi
if [ "$toolchain_only" = 1 ]; then
  echo "== the Windows tool chain is ready: Qt in $qt_prefix, GoogleTest in $gtest_prefix"
  exit 0
fi

echo "== cross-building Zarnel into build-windows/"
# Static: the executable needs no MinGW runtime DLLs beside it.
cross_options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DZARNEL_WERROR=ON
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_EXE_LINKER_FLAGS=-static -DZARNEL_BENCH=OFF)
cmake -S . -B build-windows "${cross_options[@]}" "${cmake_tests[@]}"
cmake --build build-windows

version=$(sed -n 's/^project(Zarnel VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)

# What goes to the user, in the archive and in the installer alike: the program, the
# README, and the licence texts of the parts built into the program (res/windows/
# licenses.txt) with an index of them.
trim() { # text
  local text=${1#"${1%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}
stage_program() { # exe stage-folder
  local exe=$1 stage=$2 name source covers from
  rm -rf "$stage"
  mkdir -p "$stage/licenses"
  x86_64-w64-mingw32-strip -o "$stage/zarnel.exe" "$exe"
  sed 's/$/\r/' res/windows/README.txt >"$stage/README.txt"
  {
    printf 'The licence texts of the parts built into zarnel.exe, one file each:\r\n\r\n'
    while IFS='|' read -r name source covers; do
      name=$(trim "$name") source=$(trim "$source") covers=$(trim "$covers")
      case "$source" in
        qt:*) from=$qt_prefix/zarnel-licenses/${source#qt:} ;;
        debian:*) from=/usr/share/doc/${source#debian:}/copyright ;;
        *) echo "windows.sh: unknown source '$source' in res/windows/licenses.txt" >&2; exit 1 ;;
      esac
      [ -s "$from" ] || { echo "windows.sh: $from is missing (for licenses/$name)" >&2; exit 1; }
      cp "$from" "$stage/licenses/$name"
      printf '%s\r\n    %s\r\n' "$name" "$covers"
    done < <(grep -v '^#' res/windows/licenses.txt | grep .)
    printf '\r\nQt also carries MD4, MD5 and SHA-1 code that is in the public domain.\r\n'
  } >"$stage/licenses/INDEX.txt"
}

# The installer of a staged program: the files of the licenses folder are listed in a
# fragment made here; the product code is derived from the version, so that one version
# has one product code (installing it twice is refused as already installed, never made
# a second copy).
make_msi() { # stage-folder version msi
  local stage=$1 version=$2 msi=$3 work file id=0 product_code
  work=$(cd "$(dirname "$stage")" && pwd)
  cp res/icons/206.ico "$work/zarnel.ico"
  {
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment>'
    echo '<ComponentGroup Id="Licenses" Directory="LICENSESDIR">'
    for file in "$stage"/licenses/*; do
      id=$((id + 1))
      echo "<Component Id=\"License$id\" Guid=\"*\" Win64=\"yes\"><File Id=\"License$id\"" \
        "Name=\"${file##*/}\" Source=\"$(basename "$stage")/licenses/${file##*/}\" KeyPath=\"yes\"/></Component>"
    done
    echo '</ComponentGroup></Fragment></Wix>'
  } >"$work/licenses.wxs"
  product_code=$(python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID("b5e894d4-bd9e-42a2-867e-7fea1d4f85e0"), sys.argv[1])).upper())' "$version")
  rm -f "$msi"
  # wixl takes the files' sources relative to the current folder.
  (cd "$work" && wixl -a x64 -D Version="$version" -D ProductCode="$product_code" \
    -D Stage="$(basename "$stage")" -D Icon=zarnel.ico -o "$msi" \
    "$root/res/windows/zarnel.wxs" licenses.wxs 2>"$work/wixl.log") ||
    { cat "$work/wixl.log" >&2; exit 1; }
}

rm -rf build-windows/zip
stage=build-windows/zip/zarnel-$version-windows-x86_64
stage_program build-windows/zarnel.exe "$stage"
zip="$root/build-windows/zarnel-$version-windows-x86_64.zip"
rm -f "$zip"
(cd build-windows/zip && zip -qr -X "$zip" "zarnel-$version-windows-x86_64")
echo "$zip"
msi="$root/build-windows/zarnel-$version-windows-x86_64.msi"
make_msi "$stage" "$version" "$msi"
echo "$msi"

if [ "$with_tests" = ON ]; then
  echo "== tests under Wine"
  started=$SECONDS
  # One private Wine prefix for the test programs, made before they start in parallel.
  export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  rm -rf "$WINEPREFIX"
  # Wine needs an X display for any window, the hidden ones Qt makes on the offscreen
  # platform too.
  . scripts/lib/cleanup.sh
  . scripts/lib/xvfb.sh
  cleanup_begin
  at_exit 'wineserver -k 2>/dev/null || true'
  start_xvfb "$work/display" 24 build-windows/xvfb.log ||
    { echo "windows.sh: Xvfb did not start" >&2; exit 1; }
  wineboot -i >/dev/null 2>&1
  # A crash prints its backtrace and ends the program, instead of a dialog that waits.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  # Now and then a program ends its tests and then hangs in Wine's process exit (seen with
  # a core test of three cases, all passed): a test that fails is run once more, and the
  # output says so.
  ctest --test-dir build-windows --output-on-failure -j2 --repeat until-pass:2
  for helper in build/zarnel build/tests/e2e/e2e_clipboard_text build/tests/e2e/e2e_frames; do
    [ -x "$helper" ] || { echo "windows.sh: $helper is missing: run scripts/test.sh first" >&2; exit 1; }
  done
  bash tests/windows/wine_e2e.sh build-windows/zarnel.exe build/zarnel \
    build/tests/e2e/e2e_clipboard_text build/tests/e2e/e2e_frames

  # The upgrade needs a newer version: the same program built one minor version later.
  echo "== the installer under Wine"
  cmake -S . -B build-windows/next "${cross_options[@]}" -DZARNEL_TESTS=OFF \
    -DCMAKE_PROJECT_Zarnel_INCLUDE="$root/tests/windows/next_version.cmake" >/dev/null
  cmake --build build-windows/next --target zarnel
  next_version=$(sed -n 's/^#define ZARNEL_VERSION_TEXT "\(.*\)"$/\1/p' \
    build-windows/next/app/rc/zarnel_version.h)
  next_stage=build-windows/next/stage/zarnel-$next_version-windows-x86_64
  stage_program build-windows/next/zarnel.exe "$next_stage"
  next_msi=$root/build-windows/next/zarnel-$next_version-windows-x86_64.msi
  make_msi "$next_stage" "$next_version" "$next_msi"
  bash tests/windows/msi_e2e.sh "$msi" "$version" "$next_msi" "$next_version" build/zarnel
  echo "== Windows tests passed in $((SECONDS - started)) s"
fi
