#!/usr/bin/env python3
"""Vardeck beside reference players, in one run, on one private X server
(Xvfb) and one private sound server (user-mode PulseAudio with a null sink,
recorded from its monitor):

  cpu        CPU seconds of the player process while it plays 30 s of a
             240 s 128 kbit/s song, and of the sound server meanwhile
             (the player's stream is the only one, so that is its share)
  first      launch to the first sample at the sink, in ms (with the cpu
             figures, or alone with --only first)
  shown      launch to a visible window, in ms
  rss        resident memory 1 s after the window shows, in MB, and its
             parts: rss-anon (heap, stacks, other private memory) and
             rss-file (mapped files: libraries, fonts, caches)
  m3u        launch with a 10,000-line M3U to a quiet process (no CPU for
             300 ms), in seconds
  idle       wake-ups of a stopped, idle player in 10 s (voluntary context
             switches)

Medians of --rounds rounds (low-high in brackets). The peers (Audacious,
the mpg123 program, qmmp) are references to measure against; so is
qt-floor (bench/qt_repaint_floor): a bare Qt window that repaints at the
rates of our face and does nothing else, whose cpu, shown and rss are the
floor under ours while we draw with Qt Widgets; with
--install they are installed with apt-get when missing, else the ones that
are missing are left out. Needs Xvfb, pulseaudio, pactl, parec, lame, sox
and xdotool (installed with --install).

Run from the source tree after a build:  bench/compare_players.py [--rounds 5]
Only our start-up figures:  bench/compare_players.py --peers none --only start
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
SINK = "bench_null"
TICK = os.sysconf("SC_CLK_TCK")


def install(packages):
    def installed(package):
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True, text=True)
        return "install ok installed" in status.stdout

    missing = [p for p in packages if not installed(p)]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=False)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + missing,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), check=False)


def cpu_seconds(pid):
    """User plus system time of a process (its threads, not its children)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except OSError:
        return 0.0


def status_value(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Servers:
    """A private Xvfb and PulseAudio in a temporary folder."""

    def __init__(self, folder):
        self.folder = folder
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                                      "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            display += chunk
        os.close(read)
        self.display = ":" + display.decode().strip()
        socket = os.path.join(folder, "pulse.socket")
        self.pulse = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1", "--use-pid-file=no",
             "--realtime=no", "--high-priority=no", "--log-target=stderr", "--log-level=error",
             "-L", f"module-null-sink sink_name={SINK} rate={RATE}",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
            env=dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder), stderr=subprocess.DEVNULL)
        self.address = "unix:" + socket
        deadline = time.monotonic() + 10
        while not os.path.exists(socket) and time.monotonic() < deadline:
            time.sleep(0.05)

    def environment(self, home):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("VARDECK_", "XDG_", "QT_QPA"))}
        env.update(DISPLAY=self.display, PULSE_SERVER=self.address, HOME=home, XDG_CONFIG_HOME=home + "/config",
                   XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache", XDG_RUNTIME_DIR=home,
                   VARDECK_HOME=home, VARDECK_TEST_LOG=home + "/messages.log")
        return env

    def close(self):
        for p in (self.pulse, self.xvfb):
            p.terminate()
            p.wait()


class Recorder:
    """The null sink's monitor with the arrival time of each block."""

    def __init__(self, servers):
        self.proc = subprocess.Popen(
            ["parec", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=2", "--latency-msec=5",
             "-d", SINK + ".monitor"], stdout=subprocess.PIPE, env=dict(os.environ, PULSE_SERVER=servers.address))
        self.data = bytearray()
        self.marks = []  # (frames so far, arrival time)
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()
        # An idle null sink runs with a latency of seconds: the monitor's first
        # block arrives only once the sink has taken parec's 5 ms. A player
        # launched before would have its first sound timed by that change.
        deadline = time.monotonic() + 5
        while not self.marks and time.monotonic() < deadline:
            time.sleep(0.01)
        time.sleep(0.2)

    def _run(self):
        while True:
            chunk = self.proc.stdout.read1(4096)
            if not chunk:
                return
            self.data += chunk
            self.marks.append((len(self.data) // 4, time.monotonic()))

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        self.thread.join()

    def first_sound_after(self, t0):
        """Time from t0 to the first non-zero frame delivered after t0."""
        start = 0
        for frames, when in self.marks:
            if when >= t0:
                break
            start = frames
        data = memoryview(self.data)
        for f in range(start, len(data) // 4):
            if data[4 * f:4 * f + 4] != b"\0\0\0\0":
                for frames, when in self.marks:
                    if frames > f:
                        return when - (frames - f) / RATE - t0
        return float("nan")


class Player:
    """How to start a player with a song to play, and with a list to load
    without playing (load_args gives the arguments and may prepare its
    home folder)."""

    def __init__(self, name, command, play_args, load_args=None, sounds=True):
        self.name, self.command, self.play_args, self.load_args = name, command, play_args, load_args
        self.sounds = sounds  # plays a song (else only its CPU, window and memory count)


def vardeck_list(m3u, home):
    # The list it loads at every start, default.m3u, with absolute names.
    folder = os.path.dirname(m3u)
    with open(m3u) as source, open(os.path.join(home, "default.m3u"), "w") as kept:
        for line in source:
            kept.write(os.path.join(folder, line))
    return []


def players(build, wanted):
    found = [Player("vardeck", [os.path.join(build, "vardeck")], lambda song: [song], vardeck_list)]
    if "audacious" in wanted and shutil.which("audacious"):
        found.append(Player("audacious", ["audacious", "--qt"], lambda song: [song], lambda m3u, home: ["-e", m3u]))
    if "mpg123" in wanted and shutil.which("mpg123"):
        found.append(Player("mpg123", ["mpg123", "-q", "-o", "pulse"], lambda song: [song]))
    if "qmmp" in wanted and shutil.which("qmmp"):
        found.append(Player("qmmp", ["qmmp"], lambda song: [song], lambda m3u, home: ["-e", m3u]))
    floor = os.path.join(build, "bench", "qt_repaint_floor")
    if "qt-floor" in wanted and os.path.exists(floor):
        found.append(Player("qt-floor", [floor], lambda song: [], sounds=False))
    return found


def launch(servers, player, args, prepare=None):
    home = tempfile.mkdtemp(prefix=f"bench-{player.name}-", dir=servers.folder)
    for sub in ("config", "data", "cache"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    if prepare:
        args = prepare(home)
    t0 = time.monotonic()
    proc = subprocess.Popen(player.command + args, env=servers.environment(home), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    return proc, t0


def finish(proc):
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


def wait_shown(servers, proc, t0, timeout=10):
    env = dict(os.environ, DISPLAY=servers.display)
    while time.monotonic() - t0 < timeout:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)], capture_output=True,
                             env=env).stdout
        if out.strip():
            return time.monotonic() - t0
        time.sleep(0.002)
    return float("nan")


def wait_quiet(pid, t0, quiet=0.3, timeout=120):
    last_busy, last = time.monotonic(), cpu_seconds(pid)
    while time.monotonic() - t0 < timeout:
        time.sleep(0.02)
        now = cpu_seconds(pid)
        if now - last > 0.005:
            last_busy, last = time.monotonic(), now
        elif time.monotonic() - last_busy >= quiet:
            return last_busy - t0
    return float("nan")


def start_playing(servers, player, song):
    """Launches `player` with `song`; returns the process, its launch time and
    the time from launch to the first sound at the sink, in seconds."""
    rec = Recorder(servers)
    proc, t0 = launch(servers, player, player.play_args(song))
    deadline = t0 + (10 if player.sounds else 1)
    while time.monotonic() < deadline and not any(b != 0 for b in rec.data[-4096:]):
        time.sleep(0.01)
    time.sleep(0.2)
    # The recording costs the server too: it ends before any CPU is counted.
    rec.stop()
    return proc, t0, rec.first_sound_after(t0) if player.sounds else float("nan")


def measure_play(servers, player, song, seconds):
    proc, t0, first = start_playing(servers, player, song)
    server_before, before = cpu_seconds(servers.pulse.pid), cpu_seconds(proc.pid)
    time.sleep(seconds)
    used, server = cpu_seconds(proc.pid) - before, cpu_seconds(servers.pulse.pid) - server_before
    finish(proc)
    return {"cpu": used, "server": server, "cpu+server": used + server, "first": first * 1000}


def measure_first(servers, player, song):
    proc, t0, first = start_playing(servers, player, song)
    finish(proc)
    return {"first": first * 1000}


def measure_start(servers, player):
    proc, t0 = launch(servers, player, [])
    shown = wait_shown(servers, proc, t0)
    time.sleep(1)
    rss = status_value(proc.pid, "VmRSS") / 1024
    anon, files = status_value(proc.pid, "RssAnon") / 1024, status_value(proc.pid, "RssFile") / 1024
    figures = {"shown": shown * 1000, "rss": rss, "rss-anon": anon, "rss-file": files}
    if player.sounds:  # the floor never idles: it repaints all the time
        switches = status_value(proc.pid, "voluntary_ctxt_switches")
        time.sleep(10)
        figures["idle"] = status_value(proc.pid, "voluntary_ctxt_switches") - switches
    finish(proc)
    return figures


def measure_m3u(servers, player, m3u):
    proc, t0 = launch(servers, player, [], lambda home: player.load_args(m3u, home))
    # Quiet only counts once the window is there (a slow start is not quiet).
    wait_shown(servers, proc, t0)
    quiet = wait_quiet(proc.pid, t0)
    finish(proc)
    return {"m3u": quiet}


def make_media(folder, song_source):
    song = os.path.join(folder, "song_4min_cbr128.mp3")
    if song_source and os.path.exists(song_source):
        shutil.copy(song_source, song)
    else:
        wav = song + ".wav"
        subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "2", "-b", "16", wav, "synth", "240", "sine", "440",
                        "sine", "660", "vol", "0.3"], check=True)
        subprocess.run(["lame", "--quiet", "-b", "128", wav, song], check=True)
        os.remove(wav)
    short = os.path.join(folder, "short.mp3")
    wav = short + ".wav"
    subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "2", "-b", "16", wav, "synth", "2", "sine", "440", "vol", "0.3"],
                   check=True)
    subprocess.run(["lame", "--quiet", "-b", "128", wav, short], check=True)
    os.remove(wav)
    songs = os.path.join(folder, "songs")
    os.makedirs(songs)
    with open(os.path.join(folder, "list.m3u"), "w") as m3u:
        for i in range(10000):
            name = f"song_{i:05d}.mp3"
            os.symlink(short, os.path.join(songs, name))
            m3u.write(f"songs/{name}\n")
    return song, os.path.join(folder, "list.m3u")


def number(value):
    return f"{value:.0f}" if abs(value) >= 100 else f"{value:.3g}"


def spread(values):
    values = [v for v in values if v == v]
    if not values:
        return "-"
    return f"{number(statistics.median(values))} ({number(min(values))}-{number(max(values))})"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "build"), help="the build tree (vardeck)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--play", type=float, default=30, help="seconds of playing for the CPU figure")
    parser.add_argument("--peers", default="audacious,mpg123,qmmp,qt-floor")
    parser.add_argument("--install", action="store_true", help="apt-get install the peers and tools when missing")
    parser.add_argument("--only", default="cpu,start,m3u", help="which groups of figures to take")
    args = parser.parse_args()
    wanted = args.peers.split(",")
    if args.install:
        install(["xvfb", "pulseaudio", "pulseaudio-utils", "lame", "sox", "xdotool"] +
                [p for p in wanted if p in ("audacious", "mpg123", "qmmp")])
    folder = tempfile.mkdtemp(prefix="vardeck-compare-")
    servers = Servers(folder)
    try:
        song, m3u = make_media(folder, os.path.join(args.build, "fixtures", "bench", "song_4min_cbr128.mp3"))
        results = {}
        groups = args.only.split(",")
        for round_ in range(args.rounds):
            for player in players(os.path.abspath(args.build), wanted):
                figures = results.setdefault(player.name, {})
                taken = {}
                if "cpu" in groups:
                    taken.update(measure_play(servers, player, song, args.play))
                elif "first" in groups and player.sounds:
                    taken.update(measure_first(servers, player, song))
                if "start" in groups and player.name != "mpg123":
                    taken.update(measure_start(servers, player))
                if "m3u" in groups and player.load_args:
                    taken.update(measure_m3u(servers, player, m3u))
                for key, value in taken.items():
                    figures.setdefault(key, []).append(value)
                print(f"round {round_ + 1} {player.name}: " +
                      ", ".join(f"{k} {number(v)}" for k, v in taken.items()), file=sys.stderr, flush=True)
        keys = ["cpu", "server", "cpu+server", "first", "shown", "rss", "rss-anon", "rss-file", "m3u", "idle"]
        units = {"cpu": "s", "server": "s", "cpu+server": "s", "first": "ms", "shown": "ms", "rss": "MB",
                 "rss-anon": "MB", "rss-file": "MB", "m3u": "s", "idle": "wake-ups/10 s"}
        print(f"{'figure':<22}" + "".join(f"{name:<24}" for name in results))
        for key in keys:
            if any(key in f for f in results.values()):
                print(f"{key + ' (' + units[key] + ')':<22}" +
                      "".join(f"{spread(f.get(key, [])):<24}" for f in results.values()))
    finally:
        servers.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
