#!/usr/bin/env bash
# Sets up the machine, builds both presets and runs every test: natively
# (with sanitizers) and the Windows build under Wine. Exits non-zero on any
# failure, when a test carries no label, when ctest ran fewer cases than the
# test programs hold, and when a case skipped that may not.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
jobs=$(nproc)

bash tools/setup.sh

# The only cases that may skip, each with why; any other skip fails the run,
# so that no case passes without checking what it names.
allowed_skips=(
    # Run as root (CI), natively and under Wine, it writes to read-only files
    # regardless; WorkflowDBClientWindows keeps writers out by sharing
    # instead and checks the same read-only open.
    "WorkflowDBClientOpen.ReadOnlyFileOpensForReadingAndEveryWriteFailsAtOnce"
)

# Fails when the ctest log names a skipped case that is not allowed to skip.
check_skips() {
    local preset=$1 log=$2 name refused=0
    while IFS= read -r name; do
        if ! printf '%s\n' "${allowed_skips[@]}" | grep -qxF -- "$name"; then
            echo "== $preset: $name was skipped" >&2
            refused=1
        fi
    done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
    return "$refused"
}

# Counts the cases the test programs of a build hold, as GoogleTest lists
# them, and one for each test script, which ctest runs as one case.
cases_held() {
    local build=$1 runner=$2 total=0 program count
    while read -r program; do
        [ -n "$program" ] || continue
        count=$($runner "$program" --gtest_list_tests | tr -d '\r' | grep -c '^  ' || true)
        total=$((total + count))
    done < "$build/test-programs.txt"
    count=$(grep -c . "$build/test-scripts.txt" || true)
    echo "$((total + count))"
}

run_preset() {
    local preset=$1 runner=$2 build="build/$1"
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: labels"
    ctest --preset "$preset" --show-only=json-v1 | python3 tools/unlabelledTests.py
    echo "== $preset: tests"
    local log="$build/ctest.log"
    ctest --preset "$preset" -j "$jobs" --no-tests=error 2>&1 | tee "$log"
    check_skips "$preset" "$log"
    local ran held
    ran=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
    held=$(cases_held "$build" "$runner")
    echo "== $preset: $ran test cases passed; the test programs hold $held"
    if [ "$ran" != "$held" ]; then
        echo "== $preset: ctest ran $ran cases, but the programs hold $held" >&2
        return 1
    fi
}

trap '[ -x build/windows/wine-run ] && build/windows/wine-run --stop' EXIT

run_preset native env
run_preset windows build/windows/wine-run
echo "== all tests passed"
