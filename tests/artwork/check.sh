#!/usr/bin/env bash
# Runs the artwork generator into a scratch folder and fails unless it writes exactly the
# PNG files and the Windows icon file committed under res/, each byte for byte the same:
#   check.sh ARTGEN SOURCE_ROOT
set -euo pipefail
artgen=${1:?artwork generator}
source_root=${2:?source root}

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/cleanup.sh"
cleanup_begin
mkdir -p "$work/out/res" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen

"$artgen" "$work/out" >"$work/artgen.log" 2>&1 || {
  echo "FAIL: the generator failed:" >&2
  cat "$work/artgen.log" >&2
  exit 1
}

pictures() { find res \( -name '*.png' -o -name '*.ico' \) | LC_ALL=C sort; }
(cd "$source_root" && pictures) >"$work/committed"
(cd "$work/out" && pictures) >"$work/generated"
[ -s "$work/committed" ] || { echo "FAIL: no picture under $source_root/res" >&2; exit 1; }

status=0
while read -r file; do
  echo "FAIL: $file is committed but not generated" >&2
  status=1
done < <(comm -23 "$work/committed" "$work/generated")
while read -r file; do
  echo "FAIL: $file is generated but not committed" >&2
  status=1
done < <(comm -13 "$work/committed" "$work/generated")
while read -r file; do
  cmp -s "$source_root/$file" "$work/out/$file" || {
    echo "FAIL: $file differs from the generator's output" >&2
    status=1
  }
done < <(comm -12 "$work/committed" "$work/generated")

[ $status -eq 0 ] && echo "PASS: $(wc -l <"$work/committed") pictures reproduced byte for byte"
exit $status
