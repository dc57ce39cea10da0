#!/usr/bin/env bash
# Installs the benchmark peers, builds the suite optimised and prints every ratio
# median(zunlumo) / median(peer), measured in the same run with random interleaving, and the
# growth table of bench/growth, and each executable's peak memory (the largest maximum resident set
# of its processes, as GNU time reports it).
# Usage: bench/run.sh [benchmark-name-filter]
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
bash scripts/install-deps.sh python3 pkg-config libglib2.0-dev liblua5.4-dev libmuparser-dev qtbase5-dev time
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
out=$(mktemp -d)
# Cases whose implementations keep process-wide state that later cases would inherit (the
# name pool grows with every case that interns): each runs with its peers in a process of
# its own. Everything else of an executable shares one process.
isolated='^intern/pooled'

# run <executable> <json> <regex>; the machine's context is in the JSON, printed by ratios.py, the
# process's peak resident set in KiB in <json>.rss.
run() {
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f %M -o "$2.rss" "$1" --benchmark_filter="$3" --benchmark_repetitions=9 \
      --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05 \
      --benchmark_out="$2" --benchmark_out_format=json </dev/null >/dev/null 2>"$2.log" || { cat "$2.log"; return 1; }
}

escape() { sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$1"; }

for exe in build-bench/bench/*/bench_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  echo "== $name"
  cases=$(QT_QPA_PLATFORM=offscreen "$exe" --benchmark_list_tests --benchmark_filter="${1:-.}" 2>/dev/null | sed 's/\/iterations:[0-9]*$//; s/:[^:]*$//' | sort -u)
  [ -n "$cases" ] || continue
  files=()
  shared=()
  while read -r case; do
    if [[ $case =~ $isolated ]]; then
      files+=("$out/$name.${#files[@]}.json")
      run "$exe" "${files[-1]}" "^$(escape "$case"):"
    else
      shared+=("$(escape "$case")")
    fi
  done <<<"$cases"
  if [ ${#shared[@]} -gt 0 ]; then
    files+=("$out/$name.shared.json")
    run "$exe" "${files[-1]}" "^($(IFS='|'; echo "${shared[*]}")):"
  fi
  python3 bench/ratios.py "${files[@]}"
  peak=$(cat "${files[@]/%/.rss}" | sort -n | tail -1)
  echo "peak memory of $name: $(( (peak + 512) / 1024 )) MiB (largest of ${#files[@]} processes)"
done
echo "bench/run.sh took $(( $(date +%s) - started )) s; the JSON results are in $out"
