#!/usr/bin/env bash
# Fails unless the files that name the program's version agree with VERSION, the project
# version of CMakeLists.txt (which --version prints and the package carries): the newest
# changelog entry, the newest release of the AppStream metainfo and the manual page; with
# ZARNEL_EXE (the Windows build), also the file and product version of its version resource.
#   check.sh VERSION SOURCE_ROOT [ZARNEL_EXE]
set -euo pipefail
version=${1:?version}
package=${2:?source root}/res/package
exe=${3:-}

status=0
expect() { # what found
  if [ "$2" != "$version" ]; then
    echo "FAIL: $1 names version '$2', CMakeLists.txt $version" >&2
    status=1
  fi
}

# "zarnel (1.0) unstable; urgency=medium": the first entry is the newest.
expect "the changelog" "$(sed -n '1s/^zarnel (\([^)]*\)).*/\1/p' "$package/changelog")"
# AppStream lists the releases newest first.
expect "the metainfo" "$(grep -o -m 1 '<release [^>]*version="[^"]*"' \
  "$package/org.tolvik.Zarnel.metainfo.xml" | sed 's/.*version="\([^"]*\)"/\1/')"
# .TH ZARNEL 1 "December 2026" "Zarnel 1.0" "User Commands"
expect "the manual page" "$(sed -n 's/^\.TH [^"]*"[^"]*" "Zarnel \([^"]*\)".*/\1/p' "$package/zarnel.1")"

if [ -n "$exe" ]; then
  # The version resource's strings are UTF-16: a name, padding, then its value.
  strings_of() { # name
    wrestool -x --raw --type=16 "$exe" | python3 -c '
import re, sys
text = sys.stdin.buffer.read().decode("utf-16-le", "replace")
found = re.search(sys.argv[1] + "\0+([^\0]*)", text)
print(found.group(1) if found else "")' "$1"
  }
  expect "zarnel.exe's FileVersion" "$(strings_of FileVersion)"
  expect "zarnel.exe's ProductVersion" "$(strings_of ProductVersion)"
fi

[ $status -eq 0 ] && echo "PASS: version $version throughout"
exit $status
