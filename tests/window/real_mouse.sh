#!/usr/bin/env bash
# Plays the first moves of the game with a real mouse in a real window: the game runs in a virtual X display, the
# mouse is moved and pressed by xdotool, and the game's hub events (LONGARM_TRACE_EVENTS) tell what happened. The
# left rope hand must stretch, grab the tutorial's enemy, and throw it.
set -euo pipefail
game=${1:?usage: real_mouse.sh PATH_TO_LONGARM}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

LONGARM_TRACE_EVENTS=1 "$game" --data-dir "$work/data" --size 540x960 --set region=US 2>"$work/events.txt" >/dev/null &
game_pid=$!

# Waits until an event has been raised, or fails after SECONDS.
wait_for() {
    local event=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        grep -q "^event $event" "$work/events.txt" && return 0
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/events.txt"; exit 1; }
        sleep 0.1
    done
    echo "no $event within $seconds s"
    tail -30 "$work/events.txt"
    exit 1
}

wait_for LoadingScreenBetweenLevelsDisappeared 60
window=$(xdotool search --sync --name Longarm | head -1)
sleep 1
# Play, then the left half: press, steer a little right, hold while the hand flies, let go, then tap to throw.
xdotool mousemove --window "$window" 270 680 click 1
wait_for LevelStarted 10
sleep 1.5
# As a player would, try again with a slightly different swing until the hand catches the enemy; the longer holds
# are for a busy machine, whose slowed game lets the hand fly less far in the same time.
caught=false
for swing in "167 538 0.6" "167 538 0.5" "167 538 0.7" "160 536 0.6" "175 540 0.6" "167 545 0.6" "167 530 0.6" \
             "160 536 0.8" "175 540 0.5" "167 538 0.9" "167 538 1.3" "167 538 1.8" "167 538 2.4"; do
    read -r x y hold <<<"$swing"
    xdotool mousemove --window "$window" 146 528 mousedown 1
    sleep 0.05
    xdotool mousemove --window "$window" "$x" "$y"
    sleep "$hold"
    xdotool mouseup 1
    for _ in $(seq 30); do
        grep -q "^event StuckEnemy" "$work/events.txt" && { caught=true; break; }
        sleep 0.1
    done
    $caught && break
done
$caught || { echo "the hand never caught the enemy"; grep "^event" "$work/events.txt" | tail -20; exit 1; }
sleep 1.5
xdotool mousemove --window "$window" 146 528 mousedown 1
sleep 0.05
xdotool mouseup 1
wait_for FirstTutorialThrow 30
# The enemy dies where it lands. Should the returning hand catch it again on the way, a player taps to throw again.
# A frame longer than 0.1 s slows the game down, so on a busy machine the flight takes several seconds.
for _ in 1 2 3; do
    for _ in $(seq 250); do
        grep -q "^event OnEnemyDied" "$work/events.txt" && { echo "the hand stretched, grabbed and threw"; exit 0; }
        sleep 0.1
    done
    xdotool mousemove --window "$window" 146 528 mousedown 1
    sleep 0.05
    xdotool mouseup 1
done
echo "no OnEnemyDied after the throws"
grep "^event" "$work/events.txt" | tail -20
exit 1
