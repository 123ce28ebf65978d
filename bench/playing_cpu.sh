#!/bin/sh
# CPU and wake-ups of the player while it plays, with the default display
# (spectrum, meters, scrolling title, position) on an X server: the sum over
# all its threads of /proc/PID/task/*/schedstat (nanoseconds on the CPU, and
# the times a thread was scheduled in, its wake-ups) over SECONDS of
# playing, after 3 s of settling. The sound goes to the null output, so the
# figure is the player's own. Run it under an X server:
#   xvfb-run -a bench/playing_cpu.sh build/vardeck [SECONDS] [SONG]
# Without SONG, a 120-second sine tone with a long title is made with sox
# and lame, so the title scrolls throughout.
set -eu
program=${1:-build/vardeck}
seconds=${2:-30}
song=${3:-}
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT

if [ -z "$song" ]; then
  sox -n -r 44100 -c 2 "$home/song.wav" synth 120 sine 440:880
  lame --quiet -b 128 "$home/song.wav" "$home/song.mp3"
  mid3v2 -t "A title long enough to scroll across the whole of the display" \
    -a "Bench Artist" "$home/song.mp3" >/dev/null
  song=$home/song.mp3
fi

VARDECK_HOME="$home" VARDECK_OUTPUT=null: "$program" "$song" 2>/dev/null &
pid=$!
sleep 3

# "nanoseconds wake-ups" summed over the threads alive at the moment, and
# the main thread's wake-ups (its timers, painting and X events).
sample() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ ns += $1; n += $3 } END { print ns, n }'; }
mainwakeups() { awk '{ print $3 }' /proc/"$pid"/task/"$pid"/schedstat; }
set -- $(sample)
ns0=$1 n0=$2 m0=$(mainwakeups)
sleep "$seconds"
set -- $(sample)
ns1=$1 n1=$2 m1=$(mainwakeups)
awk -v ns=$((ns1 - ns0)) -v n=$((n1 - n0)) -v m=$((m1 - m0)) -v s="$seconds" 'BEGIN {
  printf "CPU %.3f s in %d s of playing (%.2f %% of a core), %.1f wake-ups a second (main thread %.1f)\n",
         ns / 1e9, s, 100 * ns / 1e9 / s, n / s, m / s }'
