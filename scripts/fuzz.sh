#!/usr/bin/env bash
# Fuzzes the number text forms and colour codes, the paste reader, the float reader, then
# the settings file's reader, for
# SECONDS each (default 60), or for RUNS inputs each when RUNS is given:
#   scripts/fuzz.sh [SECONDS] [RUNS]
#   scripts/fuzz.sh 0 10000000     ten million inputs per target (a few minutes each)
# Exits non-zero when a fuzzer finds a crash or a broken invariant; the input is kept
# under build-fuzz/findings/. The corpus grows in build-fuzz/corpus-TARGET/ from one run
# to the next. It installs clang and libFuzzer (scripts/deps.sh fuzz) where they are missing
# and fails when it cannot build a fuzzer.
set -euo pipefail
seconds="${1:-60}"
runs="${2:--1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/deps.sh fuzz
cxx=clang++-14
build="$root/build-fuzz"
mkdir -p "$build"
# A fuzzer that cannot be linked would fail deep in the build: try a minimal one first.
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v "$cxx" >/dev/null 2>&1 ||
  ! echo "$probe" | "$cxx" -fsanitize=fuzzer -x c++ - -o "$build/probe" >"$build/probe.log" 2>&1; then
  echo "fuzz.sh: $cxx with libFuzzer is not available; run scripts/deps.sh fuzz" >&2
  exit 1
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target textforms_fuzz paste_fuzz floatbits_fuzz settings_file_fuzz

findings="$build/findings"
mkdir -p "$findings"
# Seeds, as printf formats. Text forms: settings byte, colour byte, then the text.
textforms_seeds=('\x07\x80-128' '\x00\x00+12' '\x03\x10#0080ff' '\x1f\xffx000000FF' '\x00\x01O377'
                 '\x02\x2010000000' '\x05\x00 4294967295 ' '\x01\x000x1F')
# Pastes: settings byte, then the text.
paste_seeds=('\x03 0xDEAD_BEEF\r\n' '\x00-2,147,483,648' '\x0b#FF800080' '\x00rgba(255, 128, 0, 0.5)'
             '\x01rgb(100%% 50%% 0%% / 25%%)' '\x00&HFF' '\x02101b' '\x1fx0080FF' '\x001\xfe000')
# Floats: four bytes of starting bits (least significant first), then the text.
floatbits_seeds=('\x00\x00\x00\x001e-45' '\xcd\xcc\xcc\x3d0x1.99999ap-4' '\x45\x23\x81\x7f-nan'
                 '\x00\x00\x80\x7f3.4028235e38' '\xff\xff\xff\xff .5 ' '\x00\x00\x00\x00-1e-50'
                 '\x01\x00\x00\x001P3' '\x00\x00\x00\x00255')
# Settings files.
settings_file_seeds=('[Settings]\nHexUpperCase=0\n32BITSignSet=-1\n'
                     'x=1\n[A]\r\n; c\n[A]\nk = v \n[B\nb=2\n' '[G]\rv=caf\xc3\xa9\r[Settings]\r'
                     '\xef\xbb\xbf[Window]\nPosition=1\n[Settings]\nZeroFill=0')

declare -A max_len=([textforms]=64 [paste]=96 [floatbits]=132 [settings_file]=512)
for target in textforms paste floatbits settings_file; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  seeds="${target}_seeds[@]"
  i=0
  for seed in "${!seeds}"; do
    printf "$seed" >"$corpus/seed$i"
    i=$((i + 1))
  done
  echo "== fuzz $target"
  "$build/${target}_fuzz" -max_total_time="$seconds" -runs="$runs" -max_len="${max_len[$target]}" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus"
done
