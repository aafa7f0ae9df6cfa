#!/usr/bin/env bash
# Shows the tray program's main job under Wine: it sets up the machine,
# builds the Windows programs, installs the tray program next to stand-ins
# for the product's programs, and then, as another program of the product
# would, asks for a workflow to be started and later stopped, printing what
# the tray program did: the processing program's command lines and the
# registry rows. stopPellorinAll ends everything at the end.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

bash tools/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" \
    --target quillmerePellorinHelper stopPellorinAll pellorin_stand_in wine_session_keeper >/dev/null

demo="$repo/build/demo"
install="$demo/Pellorin Demo"
export WINEPREFIX="$demo/wine"
run() { build/windows/wine-run "$@"; }
trap 'run --stop' EXIT

rm -rf "$install" && mkdir -p "$install"
cp build/windows/supervisor/quillmerePellorinHelper.exe build/windows/stop_all/stopPellorinAll.exe "$install/"
cp build/windows/tests/programs/pellorin_stand_in.exe "$install/quillmerePellorinProcess.exe"
cp build/windows/tests/programs/pellorin_stand_in.exe "$install/QuillmerePellorin.exe"

# The registry lives in the prefix's per-user application-data folder.
appdata=$(run cmd.exe /c echo %APPDATA% | tr -d '\r')
registry_folder="$(winepath -u "$appdata" 2>/dev/null)/Quillmere/Pellorin/Workflows"
registry="$registry_folder/workflows.db"
rm -rf "$registry_folder" && mkdir -p "$registry_folder"
# Like the product's other programs, wait out the tray program's short locks.
sql() { sqlite3 -cmd ".timeout 10000" "$@"; }
sql "$registry" "CREATE TABLE workflows (id INTEGER PRIMARY KEY, configID TEXT, configfile TEXT, isActive TEXT, status TEXT, state TEXT, processingstatus INTEGER);
INSERT INTO workflows (configID, configfile, isActive, state) VALUES ('demo workflow', 'demo.xml', 'FALSE', 'WF_STATE_NEW');"

log="$demo/processing program.log"
rm -f "$log"
export PELLORIN_STANDIN_LOG
PELLORIN_STANDIN_LOG=$(winepath -w "$log" 2>/dev/null)

echo "Starting the tray program from: $install"
run "$install/quillmerePellorinHelper.exe" &

# Waits up to 30 s for a condition, showing what it waits for.
wait_for() {
    local what=$1 condition=$2
    for _ in $(seq 300); do
        if eval "$condition"; then return 0; fi
        sleep 0.1
    done
    echo "Gave up waiting: $what" >&2
    return 1
}
state() { sql "$registry" "SELECT state FROM workflows WHERE configID = 'demo workflow'"; }
show() {
    echo "  registry:  $(sql -separator ' | ' "$registry" "SELECT configID, isActive, state FROM workflows")"
    echo "  processing program started with:"
    sed -n 's/.*\tcmdline=\([^\t]*\)\t.*/    \1/p' "$log" | sed 's/\\\\/\\/g'
}

echo
echo "Another program asks for the workflow to start (state WF_STATE_START)..."
sql "$registry" "UPDATE workflows SET state = 'WF_STATE_START' WHERE configID = 'demo workflow'"
wait_for "the start" '[ "$(state)" = WF_STATE_STARTED ]'
show

echo
echo "Another program asks for the workflow to stop (state WF_STATE_STOP)..."
sql "$registry" "UPDATE workflows SET state = 'WF_STATE_STOP' WHERE configID = 'demo workflow'"
wait_for "the stop" '[ "$(state)" = WF_STATE_STOPPED ]'
show

echo
echo "stopPellorinAll ends every program of the product."
run "$install/stopPellorinAll.exe"
wait
echo "Done."
