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

# How many times an event has been raised so far.
count() { grep -c "^event $1" "$work/events.txt" || true; }

# Waits until an event has been raised, or fails after SECONDS.
wait_for() {
    local event=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        [ "$(count "$event")" -gt 0 ] && return 0
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/events.txt"; exit 1; }
        sleep 0.1
    done
    echo "no $event within $seconds s"
    grep "^event" "$work/events.txt" | tail -30
    exit 1
}

tap() {
    xdotool mousemove --window "$window" 146 528 mousedown 1
    sleep 0.05
    xdotool mouseup 1
}

# The game never runs a frame longer than 0.1 s, so on a busy machine, whose frames take longer, it runs slower than
# the wall clock. Every step therefore waits for the game's own events rather than for a fixed time.
wait_for LoadingScreenBetweenLevelsDisappeared 60
window=$(xdotool search --sync --name Longarm | head -1)
sleep 1
# Presses the left half, steers a little right and holds while the hand flies, until the hand has caught the enemy
# once more; as a player would, it tries again with a slightly different swing when it misses.
catch_enemy() {
    local caught=$(count StuckEnemy) x y
    for swing in "167 538" "160 536" "175 540" "167 545" "167 530" "160 536" "175 540" "167 538"; do
        read -r x y <<<"$swing"
        xdotool mousemove --window "$window" 146 528 mousedown 1
        sleep 0.05
        xdotool mousemove --window "$window" "$x" "$y"
        for _ in $(seq 60); do
            [ "$(count StuckEnemy)" -gt "$caught" ] && break
            sleep 0.1
        done
        xdotool mouseup 1
        [ "$(count StuckEnemy)" -gt "$caught" ] && return 0
        # A miss: the hand flies back before the next swing.
        sleep 2
    done
    echo "the hand never caught the enemy"
    grep "^event" "$work/events.txt" | tail -20
    exit 1
}

# Waits up to SECONDS for the enemy's death; true when it died. A tap throws the enemy again whenever the returning
# hand catches it on the way.
wait_for_death() {
    local seconds=$1 caught
    caught=$(count StuckEnemy)
    for _ in $(seq $((seconds * 10))); do
        [ "$(count OnEnemyDied)" -gt 0 ] && return 0
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early"; cat "$work/events.txt"; exit 1; }
        if [ "$(count StuckEnemy)" -gt "$caught" ]; then
            caught=$(count StuckEnemy)
            sleep 3
            tap
        fi
        sleep 0.1
    done
    return 1
}

# Play, then catch the enemy, and tap to throw it once the hand is back, as the tutorial asks.
xdotool mousemove --window "$window" 270 680 click 1
wait_for LevelStarted 10
sleep 1.5
catch_enemy
wait_for FirstTutorialHandReachedStart 60
tap
wait_for FirstTutorialThrow 30
# The enemy dies where it lands, when the throw carries it off the platform. A throw that leaves it standing there
# asks for another catch and throw.
for _ in 1 2 3 4; do
    wait_for_death 30 && { echo "the hand stretched, grabbed and threw"; exit 0; }
    catch_enemy
    sleep 3
    tap
done
echo "no OnEnemyDied after the throws"
grep "^event" "$work/events.txt" | tail -30
exit 1
