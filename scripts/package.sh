#!/usr/bin/env bash
# Installs what is missing, builds into build/ and makes the Debian package
# build/zarnel_<version>_<arch>.deb with CPack; prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
# The same configuration as scripts/test.sh, so all commands share one build tree.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNEL_WERROR=ON ${ZARNEL_CMAKE_ARGS:-}
cmake --build build
(cd build && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
deb="build/zarnel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$PWD/$deb"
