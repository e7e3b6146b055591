#!/usr/bin/env bash
# Draw calls and triangles of the busiest fight frames, level by level, as the scripted player's `shot` counts them
# (main pass with sky and effects, shadow map, UI), at 540 x 960.
#
#     tools/draw-counts.sh [-j JOBS] [-o FOLDER] [LOCATION-LEVEL...]      e.g. tools/draw-counts.sh 5-10 8-6
#
# Without levels it measures all 80. Each level is loaded by the debug action, Play is tapped, and at every stop the
# beam hand fires over the crowd while three shots are taken 0.5, 1.3 and 2.1 s after arrival, before the first
# enemy can attack; then the stop's enemies are killed by the debug action and the player rides on. One line per
# level: the most draws (with the triangles of that frame) and the most triangles (with the draws of that frame).
# The shots and the driver's output stay in FOLDER (a temporary folder by default).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=3
out=""
while getopts "j:o:" option; do
    case $option in
        j) jobs=$OPTARG ;;
        o) out=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ -n "$out" ] || out=$(mktemp -d)
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    for location in 1 2 3 4 5 6 7 8; do
        for level in 1 2 3 4 5 6 7 8 9 10; do levels+=("$location-$level"); done
    done
fi
export DRIVE="$PWD/build/longarm-drive" OUT="$out"
[ -x "$DRIVE" ] || { echo "draw-counts: build/longarm-drive is missing; run ./build.sh" >&2; exit 1; }

script() {  # LOCATION LEVEL FOLDER CLOSE_NOTICE
    echo "debug HandTutorialPassed true"
    echo "hands GreenRope WaterHand"
    echo "until LevelGenerationCompleted 30"
    echo "debug SpecifiedLocation $1"
    echo "debug SpecifiedLevel $2"
    echo "debug LoadSpecifiedLevel"
    echo "until LevelGenerationCompleted 30"
    echo "wait 2"
    # The notice that two owned hands can be merged covers Play at some levels.
    [ "$4" = 1 ] && echo "tap Continue"
    echo "tap Play"
    echo "wait 0.5"
    for stop in 0 1 2 3 4 5; do
        if [ $stop -gt 0 ]; then
            echo "debug KillEnemies"
            echo "until PlatformChangeEnd 12"
            echo "wait 0.3"
        fi
        echo "down 50 0.73 0.45"
        echo "move 50 0.70 0.50"
        echo "wait 0.5"
        echo "shot $3/stop${stop}a.png"
        echo "wait 0.8"
        echo "shot $3/stop${stop}b.png"
        echo "wait 0.8"
        echo "shot $3/stop${stop}c.png"
        echo "up 50"
    done
}

measure() {  # LOCATION-LEVEL
    local location=${1%-*} level=${1#*-} folder="$OUT/$1"
    mkdir -p "$folder"
    script "$location" "$level" "$folder" 0 >"$folder/script.drive"
    "$DRIVE" --size 540x960 "$folder/script.drive" >"$folder/out.jsonl" 2>&1 || true
    if grep -q "covered by 'Open'" "$folder/out.jsonl"; then
        script "$location" "$level" "$folder" 1 >"$folder/script.drive"
        "$DRIVE" --size 540x960 "$folder/script.drive" >"$folder/out.jsonl" 2>&1 || true
    fi
    # The last stop, the finish, has no fight: its shots are left out.
    awk -v name="$1" 'BEGIN { d = 0; t = 0; n = 0 }
        /"PlatformChangeEnd","args":\[true\]/ { exit }
        /"done":"shot"/ {
            match($0, /"draw_calls":[0-9]+/); draws = substr($0, RSTART + 13, RLENGTH - 13) + 0
            match($0, /"triangles":[0-9]+/); triangles = substr($0, RSTART + 12, RLENGTH - 12) + 0
            if (draws > d) { d = draws; dt = triangles }
            if (triangles > t) { t = triangles; td = draws }
            n++
        }
        END { printf "%-6s shots %2d  draws %4d (%7d triangles)  triangles %7d (%4d draws)\n", name, n, d, dt, t, td }' \
        "$folder/out.jsonl"
}
export -f script measure
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} bash -c 'measure {}' | sort -V
echo "shots in $out" >&2
