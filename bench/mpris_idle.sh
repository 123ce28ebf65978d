#!/bin/sh
# Idle cost of the player on the session bus: wake-ups (voluntary context
# switches of all its threads) and CPU over 10 s, stopped, first alone, then
# with a `playerctl --follow` client listening. Runs on a private bus:
#   dbus-run-session -- bench/mpris_idle.sh build/vardeck
set -eu
program=${1:-build/vardeck}
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
VARDECK_HOME="$home" VARDECK_OUTPUT=null: QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  VARDECK_TEST_LOG="$home/log" "$program" 2>/dev/null &
pid=$!
sleep 4
playerctl -p vardeck status >/dev/null

switches() { awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }' /proc/"$pid"/task/*/status; }
# "thread-id name switches" per thread, to see whose wake-ups they are.
perthread() { for t in /proc/"$pid"/task/*; do echo "${t##*/} $(cat "$t/comm") $(awk '/^voluntary/ { print $2 }' "$t/status")"; done; }
ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat; }
measure() {
  s0=$(switches); t0=$(ticks); perthread > "$home/before"
  sleep 10
  s1=$(switches); t1=$(ticks); perthread > "$home/after"
  hz=$(getconf CLK_TCK)
  echo "$1: $(( (s1 - s0) / 10 )) wake-ups/s, CPU $(awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }') % of a core"
  join "$home/before" "$home/after" | awk '{ printf "  thread %s (%s): %.1f/s\n", $1, $2, ($5 - $3) / 10 }'
}
measure "idle, on the bus"
playerctl -p vardeck --follow status >/dev/null &
follower=$!
sleep 1
measure "idle, playerctl --follow listening"
kill "$follower"
