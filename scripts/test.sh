#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
# Usage: scripts/test.sh [--sanitize | --thread]
#   --sanitize: AddressSanitizer + UBSan build in build-asan/
#   --thread:   ThreadSanitizer build of the value core and the expression language, the
#               parts that threads share, in build-tsan/ (its options: CMakeLists.txt)
# ZUNLUMO_JOBS: the number of build and test jobs (default: every core, as nproc counts them).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${ZUNLUMO_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: ZUNLUMO_JOBS must be a positive whole number, not '$jobs'" >&2
  exit 2
fi
bash scripts/install-deps.sh
dir=build; flags=()
case "${1:-}" in
  --sanitize)
    dir=build-asan
    flags=(-DZUNLUMO_SANITIZE=ON -DZUNLUMO_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
    export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  --thread)
    dir=build-tsan
    flags=(-DZUNLUMO_SANITIZE_THREAD=ON -DZUNLUMO_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
    ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
