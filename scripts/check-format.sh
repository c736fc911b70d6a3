#!/usr/bin/env bash
# Fails when a C++ source of the project is not formatted with the project's .clang-format.
# Versions of clang-format format the same file differently: the check uses the one of
# Debian 12 (scripts/deps.sh test installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format-14 >/dev/null 2>&1; then
  echo "check-format.sh: clang-format-14 not found; run scripts/deps.sh test" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
clang-format-14 --dry-run -Werror "${files[@]}"
