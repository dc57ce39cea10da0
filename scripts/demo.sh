#!/usr/bin/env bash
# Installs what is missing, builds the demo host and runs it on a layout script.
# Usage: scripts/demo.sh [--escape] [SCRIPT]   (default: examples/form.lumo)
# ZUNLUMO_JOBS: the number of build jobs (default: every core, as nproc counts them).
# Before building it says so in one line on the error output (a first build takes a while).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${ZUNLUMO_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "demo.sh: ZUNLUMO_JOBS must be a positive whole number, not '$jobs'" >&2
  exit 2
fi
bash scripts/install-deps.sh
echo "demo.sh: building the demo host in build/ with $jobs jobs" >&2
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target zunlumo_demo -j "$jobs" >/dev/null
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(examples/form.lumo)
exec build/examples/zunlumo_demo "${args[@]}"
