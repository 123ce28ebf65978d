#!/bin/sh
# Idle cost of the player on the session bus: wake-ups (voluntary context
# switches of all its threads) and CPU over 10 s, first stopped and alone,
# then with `playerctl --follow` clients listening (status and metadata),
# then paused in a tagged song with a cover (its picture in the cache
# folder) with the same clients. Runs on a private bus:
#   dbus-run-session -- bench/mpris_idle.sh build/vardeck
set -eu
program=${1:-build/vardeck}
home=$(mktemp -d)
followers=
trap 'kill $followers "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CACHE_HOME="$home/cache"

# A tagged 60-second song with an ID3v2 cover (a 1x1 PNG).
sox -n -r 22050 -c 1 "$home/song.wav" synth 60 sine 440
lame --quiet -b 32 "$home/song.wav" "$home/song.mp3"
echo iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC |
  base64 -d > "$home/cover.png"
mid3v2 -t "Idle Song" -a "Idle Artist" -T 1 -p "$home/cover.png:Front:3:image/png" "$home/song.mp3"

VARDECK_HOME="$home" VARDECK_OUTPUT=null: QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  VARDECK_TEST_LOG="$home/log" "$program" 2>/dev/null &
pid=$!
sleep 4
playerctl -p vardeck status >/dev/null

# "thread-id name switches" per thread, to see whose wake-ups they are.
perthread() { for t in /proc/"$pid"/task/*; do echo "${t##*/} $(cat "$t/comm") $(awk '/^voluntary/ { print $2 }' "$t/status")"; done; }
ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat; }
measure() {
  t0=$(ticks); perthread | sort > "$home/before"
  sleep 10
  t1=$(ticks); perthread | sort > "$home/after"
  hz=$(getconf CLK_TCK)
  echo "$1: CPU $(awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }') % of a core"
  # Threads that started or ended within the 10 s count from 0 or to their end.
  join -a 1 -a 2 -e - -o 0,1.2,1.3,2.2,2.3 "$home/before" "$home/after" | awk '
    { name = $4 == "-" ? $2 : $4; from = $3 == "-" ? 0 : $3
      if ($5 == "-") { printf "  thread %s (%s): ended\n", $1, name; next }
      n = $5 - from; total += n; printf "  thread %s (%s): %d\n", $1, name, n }
    END { printf "  wake-ups in 10 s: %d\n", total }'
}
measure "idle, on the bus"
playerctl -p vardeck --follow status >/dev/null &
followers="$followers $!"
playerctl -p vardeck --follow metadata >/dev/null &
followers="$followers $!"
sleep 1
measure "idle, playerctl --follow status and metadata listening"

playerctl -p vardeck open "file://$home/song.mp3"
sleep 2
playerctl -p vardeck pause
sleep 2
echo "paused in: $(playerctl -p vardeck metadata --format '{{title}} / {{artist}} / {{mpris:artUrl}}')"
measure "paused in a song with a cover, the same clients listening"
