#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, testing and running Zarnel need.
# Packages already present are left alone; apt-get runs only when something is missing.
#   scripts/deps.sh [build|test|run|package|fuzz|windows]...   (default: build)
set -euo pipefail

build_pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev
            libxcb1-dev libxcb-xinput-dev libgtest-dev libgmock-dev libbenchmark-dev
            fonts-dejavu-core fonts-liberation2)
# clang-format of Debian 12, the version the project's .clang-format is checked with; the
# accessibility bus, pyatspi and the Orca screen reader for the end-to-end tests of what a
# screen reader sees and says; acl and attr for the store's tests of kept permissions;
# xclip, a clipboard client of another program, for paste and copy; openbox, a window
# manager that keeps windows on top as asked, for the stacking of the kept-on-top window.
test_pkgs=(clang-format-14 xvfb xauth xdotool x11-utils weston qt6-wayland
           python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-x11
           orca acl attr xclip openbox)
run_pkgs=(xvfb xauth xdotool x11-utils x11-apps imagemagick qt6-wayland)
# Building the Debian package (dpkg-shlibdeps, file) and checking it.
package_pkgs=(dpkg-dev file lintian desktop-file-utils appstream)
# The clang that Debian 12 ships, with libFuzzer and its sanitizer runtimes.
fuzz_pkgs=(cmake ninja-build clang-14 libclang-rt-14-dev)
# The Windows build: MinGW-w64, the host Qt tools of the same version as the Qt sources
# built for Windows (dpkg-dev unpacks them), zip for the archive, and Wine on a virtual
# X display for its tests; wixl (of msitools) builds the installer, icoutils reads
# resources back.
windows_pkgs=(cmake ninja-build g++ perl python3 pkg-config dpkg-dev
              qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix zip
              wine wine64 fonts-wine xvfb xauth xdotool x11-utils msitools wixl icoutils)

want=()
for set in "${@:-build}"; do
  case "$set" in
    build) want+=("${build_pkgs[@]}") ;;
    test) want+=("${build_pkgs[@]}" "${test_pkgs[@]}") ;;
    run) want+=("${build_pkgs[@]}" "${run_pkgs[@]}") ;;
    package) want+=("${build_pkgs[@]}" "${package_pkgs[@]}") ;;
    fuzz) want+=("${fuzz_pkgs[@]}") ;;
    windows) want+=("${windows_pkgs[@]}") ;;
    *) echo "deps.sh: unknown set '$set'" >&2; exit 2 ;;
  esac
done

# Two scripts of one run may install at once (the CI run prepares the Windows tool chain
# beside the Linux tests): the second waits here for the first. The lock is taken on this
# script itself, so no lock file is made anywhere.
exec 8<"$0"
flock 8

missing=()
for p in "${want[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# De-duplicate while keeping order.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another program's apt run (or another checkout's) is waited for too.
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
