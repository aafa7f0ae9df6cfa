#!/usr/bin/env bash
# bench/run.sh: builds and runs every benchmark of the tray program and
# prints one table (Markdown), each figure beside its baseline measured in the
# same run. Nothing here is a test; the tests never run it.
#
#   - natively (Google Benchmark, Release build in build/bench/native): the
#     cost of one check with nothing to do, with 100, 10,000 and 100,000 rows;
#   - under Wine (the windows preset's build, a Wine prefix of the bench's own
#     in build/bench/wine, so a test run beside it shares no desktop or
#     AppData): request-to-launch latency, processor time at rest, throughput
#     of 1,000 queued starts, peak working set.
#
# Takes about 12 minutes where Wine needs 0.17 s to start a small program,
# mostly the fixed 2 x 60 s at rest and the 3 x 1,000 program starts.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
jobs=$(nproc)

bash tools/setup.sh

native=build/bench/native
echo "== bench: building" >&2
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DPELLORIN_TESTS=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target pellorin_check_benchmark >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target measureRequestLatency measureIdleLoad measureQueuedStarts >/dev/null

export WINEPREFIX="${WINEPREFIX:-$repo/build/bench/wine}"
wine_run=build/windows/wine-run
work=$(mktemp -d)
trap '"$wine_run" --stop; rm -rf "$work"' EXIT
figures="$work/figures"
: > "$figures"

echo "== bench: one check, natively (Google Benchmark)" >&2
"$native/bench/pellorin_check_benchmark" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$work/check.csv" --benchmark_out_format=csv >&2
# "check/100_median",5,12.3,12.1,"us",...: the median's real time, in microseconds.
awk -F, '$1 ~ /_median"$/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/\//, "_", name)
        unit = $5; gsub(/"/, "", unit)
        scale = (unit == "ns") ? 0.001 : (unit == "ms") ? 1000 : (unit == "s") ? 1e6 : 1
        printf "figure %s_us %.6g\n", name, $3 * scale
    }' "$work/check.csv" >> "$figures"

for measure in measureRequestLatency measureIdleLoad measureQueuedStarts; do
    echo "== bench: $measure (Wine)" >&2
    "$wine_run" "build/windows/bench/$measure.exe" | tr -d '\r' >> "$figures"
done

value_of() { awk -v name="$1" '$1 == "figure" && $2 == name { print $3 }' "$figures"; }
for name in latency_requests latency_p50_ms latency_p99_ms latency_bare_p50_ms latency_bare_p99_ms \
    check_100_us check_10000_us check_100000_us bareQueries_100_us bareQueries_10000_us bareQueries_100000_us \
    idle_cpu_percent_100 idle_bare_cpu_percent_100 idle_bare_tray_cpu_percent_100 \
    idle_cpu_percent_10000 idle_bare_cpu_percent_10000 idle_bare_tray_cpu_percent_10000 \
    queued_starts queued_starts_per_s queued_bare_starts_per_s queued_bare_recorded_starts_per_s \
    peak_working_set_mib_100 peak_bare_working_set_mib_100 peak_bare_tray_working_set_mib_100 \
    peak_working_set_mib_10000 peak_bare_working_set_mib_10000 peak_bare_tray_working_set_mib_10000; do
    [ -n "$(value_of "$name")" ] || { echo "bench: the figure $name is missing" >&2; exit 1; }
done

# figure NAME DECIMALS
figure() { printf "%.${2}f" "$(value_of "$1")"; }

row() { printf '| %s | %s | %s | %s |\n' "$@"; }
# 100000 as 100,000
grouped() { echo "$1" | sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }

requests=$(figure latency_requests 0)
starts=$(figure queued_starts 0)
echo
echo "Pellorin helper benchmarks, $(date -u '+%Y-%m-%d'), $(nproc) cores, $(wine --version 2>/dev/null | head -1)"
echo
row "Figure" "Tray program" "Baseline" "Baseline measured"
row "---" "---:" "---:" "---"
row "Request-to-launch latency, p50 (Wine, $requests requests)" "$(figure latency_p50_ms 1) ms" \
    "$(figure latency_bare_p50_ms 1) ms" "bare CreateProcessW + WaitForInputIdle of the same stand-in"
row "Request-to-launch latency, p99 (Wine, $requests requests)" "$(figure latency_p99_ms 1) ms" \
    "$(figure latency_bare_p99_ms 1) ms" "bare CreateProcessW + WaitForInputIdle of the same stand-in"
for rows in 100 10000 100000; do
    row "One check, nothing to do, $(grouped "$rows") rows (native)" "$(figure "check_${rows}_us" 1) µs" \
        "$(figure "bareQueries_${rows}_us" 1) µs" "the same three queries through SQLite's C API alone"
done
bare_tray="a bare tray program: hidden window, tray icon, GDI+, the same three queries from a 100 ms timer"
for rows in 100 10000; do
    row "Processor time at rest, $(grouped "$rows") rows (Wine, 60 s)" \
        "$(figure "idle_cpu_percent_$rows" 2) % of a core" "$(figure "idle_bare_cpu_percent_$rows" 2) % of a core" \
        "a bare poller: the same three queries every 100 ms"
    row "Processor time at rest, $(grouped "$rows") rows (Wine, 60 s)" \
        "$(figure "idle_cpu_percent_$rows" 2) % of a core" "$(figure "idle_bare_tray_cpu_percent_$rows" 2) % of a core" \
        "$bare_tray"
done
row "Throughput of $(grouped "$starts") queued starts (Wine)" "$(figure queued_starts_per_s 1) starts/s" \
    "$(figure queued_bare_starts_per_s 1) starts/s" "a bare loop of the same starts"
row "Throughput of $(grouped "$starts") queued starts (Wine)" "$(figure queued_starts_per_s 1) starts/s" \
    "$(figure queued_bare_recorded_starts_per_s 1) starts/s" \
    "a bare loop of the same starts, each recorded with the same UPDATE (a commit each)"
for rows in 100 10000; do
    row "Peak working set, $(grouped "$rows") rows (Wine)" "$(figure "peak_working_set_mib_$rows" 1) MiB" \
        "$(figure "peak_bare_working_set_mib_$rows" 1) MiB" "the bare poller, beside it"
    row "Peak working set, $(grouped "$rows") rows (Wine)" "$(figure "peak_working_set_mib_$rows" 1) MiB" \
        "$(figure "peak_bare_tray_working_set_mib_$rows" 1) MiB" "the bare tray program, beside it"
done
