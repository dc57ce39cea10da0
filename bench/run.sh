#!/usr/bin/env bash
# Installs the benchmark peers, builds the suite optimised and prints every ratio
# median(zunlumo) / median(peer), measured in the same run with random interleaving.
# Usage: bench/run.sh [benchmark-name-filter]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh python3 pkg-config libglib2.0-dev liblua5.4-dev libmuparser-dev qtbase5-dev
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
out=$(mktemp -d)
for exe in build-bench/bench/*/bench_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "$exe" --benchmark_filter="${1:-.}" --benchmark_repetitions=9 \
      --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05 \
      --benchmark_out="$out/$name.json" --benchmark_out_format=json >/dev/null
  python3 bench/ratios.py "$out/$name.json"
done
