#!/usr/bin/env bash
# Measures the cases of budget_shapes.py one at a time: time and peak memory of one build on
# the quiet host (budget_host, recording off) and in the demo (zunlumo_demo, recording on),
# each capped at 60 s, and the first line of how each ended.
# Usage: bench/growth/budget_table.sh BUILD_DIR OUTDIR [CASE...]
set -uo pipefail
build=$1 out=$2
shift 2
python3 "$(dirname "$0")/budget_shapes.py" "$out" "$@" >"$out.bytes"

# measure <name> <output> <command>...: "time, peak memory", or the cap it ran over.
measure() {
  local name=$1 output=$2
  shift 2
  /usr/bin/time -o "$out/$name.time" -f '%e s, %M KB' timeout 60 "$@" >"$output" 2>&1
  if [ $? -eq 124 ]; then echo "over 60 s"; else tail -1 "$out/$name.time"; fi
}

while read -r name bytes; do
  quiet=$(measure "$name" "$out/$name.quiet.txt" "$build/bench/growth/budget_host" "$out/$name.fuzz")
  demo=$(measure "$name" "$out/$name.demo.txt" "$build/examples/zunlumo_demo" "$out/$name/fuzz.lumo")
  ended=$(head -1 "$out/$name.quiet.txt")
  demo_ended=$(grep -m1 -v '^ \|^UI_Dialog' "$out/$name.demo.txt")
  printf '%s | %s | %s | %s | %s | %s\n' "$name" "$bytes" "$quiet" "$demo" "${ended:-none}" "${demo_ended:-none}"
done <"$out.bytes"
