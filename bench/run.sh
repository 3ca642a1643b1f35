#!/usr/bin/env bash
# Builds a benchmark (Release, in build/bench) and runs it once.
#   bench/run.sh reader     the project reader's listing scan and the path update's pointer pass (the pass the
#                           update runs on a project's bytes, the pointer file written) on synthetic projects of
#                           10 MB and 50 MB, each against a plain read of the file with system calls (the pass
#                           also against the same pointer file written with plain calls); per size a
#                           summary line, then one line each (medians of 7 runs):
#     reader size_mb=<n> scan_mb_s=<n> read_mb_s=<n> ratio=<read time / scan time>
#     pointers size_mb=<n> scan_mb_s=<n> read_mb_s=<n> ratio=<floor time / pass time>
#   bench/run.sh analysis   the open road on synthetic libraries of 1,000 and 4,000 projects, in the
#                           core and through the real main window (offscreen), against a floor of plain
#                           system calls; per library one line, then whether each target holds:
#     analysis N=<n> floor_s=<s> core_s=<s> window_s=<s> core_ratio=<r> window_ratio=<r> peak_mb=<mb> stats_per_entry=<k>
#     targets N=<n> core_ratio<=1.5:<holds|fails> window_ratio<=2:<...> stats_per_entry<=0.4:<...> peak_mb<300:<...>
#   bench/run.sh drivesearch  40 missing files searched on two drives: shared name index against separate searches
#   bench/run.sh flatcopy   3,000 files copied into one flat folder against the same steps in plain system calls:
#     flatcopy N=<n> floor_s=<s> copy_s=<s> ratio=<r> failed=<k>
#   bench/run.sh deletion   the deletion run with its backup (copy, log line, deletion) on 500 and 5,000 files of
#                           4 KB in 100 folders, against the same durable steps in plain system calls; three rounds,
#                           each timed back to back; min/median of the rounds, then whether each target holds:
#     deletion N=<n> floor_s=<min>/<med> run_s=<min>/<med> ratio=<min>/<med> failed=<k>
#   bench/run.sh update     the path update on 250 and 1,000 projects of 91 paths each, every path rewritten,
#                           against the same work in plain system calls; as above, in five rounds, the disk
#                           synced before each timed road:
#     update N=<n> floor_s=<min>/<med> run_s=<min>/<med> ratio=<min>/<med> failed=<k> stats_per_project=<k>
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  reader) target=bench_reader ;;
  analysis) target=bench_analysis ;;
  drivesearch) target=bench_drivesearch ;;
  flatcopy) target=bench_flatcopy ;;
  deletion) target=bench_deletion ;;
  update) target=bench_update ;;
  *)
    echo "usage: bench/run.sh reader|analysis|drivesearch|flatcopy|deletion|update" >&2
    exit 2
    ;;
esac

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_BENCH=ON -DBW_SANITIZE=OFF >/dev/null
cmake --build build/bench --target "$target" >/dev/null
if [ "$target" = bench_analysis ]; then
  cmake --build build/bench --target bench_genlibrary >/dev/null
  lib="$(mktemp -d)"
  trap 'rm -rf "$lib"' EXIT
  for n in 1000 4000; do
    build/bench/bench/bench_genlibrary "$lib/$n" "$n"
    line="$(build/bench/bench/bench_analysis "$lib/$n" "$n" 2>/dev/null)"
    echo "$line"
    echo "$line" | awk '{
      for (i = 2; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
      printf "targets %s", $2
      printf " core_ratio<=1.5:%s", (v["core_ratio"] <= 1.5 ? "holds" : "fails")
      printf " window_ratio<=2:%s", (v["window_ratio"] <= 2 ? "holds" : "fails")
      printf " stats_per_entry<=0.4:%s", (v["stats_per_entry"] <= 0.4 ? "holds" : "fails")
      printf " peak_mb<300:%s\n", (v["peak_mb"] < 300 ? "holds" : "fails")
    }'
    rm -rf "${lib:?}/$n"
  done
  exit 0
fi
"build/bench/bench/$target"
