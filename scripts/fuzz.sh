#!/usr/bin/env bash
# Fuzzes the number text forms and colour codes for SECONDS (default 60).
#   scripts/fuzz.sh [SECONDS]
# Exits non-zero when the fuzzer finds a crash or a broken invariant; the input is kept
# under build-fuzz/findings/. Without clang++ there is nothing to run: it says so and
# exits 0.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found; skipping the fuzzer"
  exit 0
fi
scripts/deps.sh fuzz

build="$root/build-fuzz"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target textforms_fuzz

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
# A few seeds in the fuzzer's layout: settings byte, colour byte, then the text.
seeds=('\x07\x80-128' '\x00\x00+12' '\x03\x10#0080ff' '\x1f\xffx000000FF' '\x00\x01O377'
       '\x02\x2010000000' '\x05\x00 4294967295 ' '\x01\x000x1F')
for i in "${!seeds[@]}"; do
  printf "${seeds[$i]}" >"$corpus/seed$i"
done

exec "$build/textforms_fuzz" -max_total_time="$seconds" -max_len=64 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$corpus"
