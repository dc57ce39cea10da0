#!/usr/bin/env bash
# Installs what is missing, builds the demo host and runs it on a layout script.
# Usage: scripts/demo.sh [--escape] [SCRIPT]   (default: examples/form.lumo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target zunlumo_demo -j "$(nproc)" >/dev/null
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(examples/form.lumo)
exec build/examples/zunlumo_demo "${args[@]}"
