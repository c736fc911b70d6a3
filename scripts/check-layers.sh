#!/usr/bin/env bash
# Fails when a source file includes a header of a layer it may not see. The layers and
# what each may include are those of docs/ARCHITECTURE.md ("What may include what"):
#   core -> (standard library only); platform -> core; ui -> platform core;
#   fields, controls -> ui platform core; panel -> fields controls ui platform core;
#   accessibility -> panel fields controls ui platform core; app -> all but accessibility,
#   except main.cpp. Tests, benchmarks, fuzz targets and tools may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [core]="core"
  [platform]="platform core"
  [ui]="ui platform core"
  [fields]="fields ui platform core"
  [controls]="controls ui platform core"
  [panel]="panel fields controls ui platform core"
  [accessibility]="accessibility panel fields controls ui platform core"
  [app]="app panel fields controls ui platform core"
)
layers="${!allowed[*]}"

status=0
while IFS= read -r file; do
  layer=${file%%/*}
  [ -n "${allowed[$layer]:-}" ] || continue
  ok=" ${allowed[$layer]} "
  # The program's entry point wires the layers together, accessibility included.
  [ "$file" = app/main.cpp ] && ok+="accessibility "
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    target=${header%%/*}
    [[ " $layers " == *" $target "* ]] || continue
    if [[ "$ok" != *" $target "* ]]; then
      echo "$file includes $header: $layer may not include $target" >&2
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  # core is the standard library only: no Qt header, in any spelling.
  if [ "$layer" = core ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    echo "$file includes Qt: core may include only the standard library" >&2
    status=1
  fi
done < <(git ls-files -- '*.cpp' '*.h')
[ $status = 0 ] && echo "layer order kept"
exit $status
