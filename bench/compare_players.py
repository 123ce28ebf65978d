#!/usr/bin/env python3
"""Vardeck beside reference players, in one run, on one private X server
(Xvfb), one private session bus (dbus-daemon) and one private sound server
(user-mode PulseAudio with a null sink, recorded from its monitor):

  cpu        CPU seconds of the player (all its threads, from
             /proc/PID/task/*/schedstat, in nanoseconds) while it plays
             --play seconds (60) of a 240 s 128 kbit/s song
  server     CPU seconds of the sound server meanwhile (the player's stream
             is the only one, so that is its share); cpu+server the sum
  first      launch to the first sample at the sink, in ms (with the cpu
             figures, or alone with --only first)
  seek       a seek command (MPRIS Seek on the private bus, or the mpg123
             program's remote control) to the new audio at the sink, in ms:
             a song that is quiet for 60 s and loud after, sought from the
             quiet part into the loud one three times per round
  shown      launch to a visible window, in ms
  rss        resident memory 1 s after the window shows, in MB, and its
             parts: rss-anon (heap, stacks, other private memory) and
             rss-file (mapped files: libraries, fonts, caches)
  m3u        launch with a 10,000-line M3U to a quiet process (no CPU for
             300 ms), in seconds
  idle       wake-ups of a stopped, idle player in 10 s (voluntary context
             switches)

Medians of --rounds rounds (low-high in brackets); in each round every
player takes its turn, so that a change in the machine's load falls on all.
The peers are references to measure against: Audacious with its skinned
Qt interface (Winamp Classic Interface, switched on in the plug-in
registry of its fresh profile, with its MPRIS plug-in), the mpg123
program, qmmp; and the floor: bench/qt_repaint_floor, a bare Qt window
that repaints at the rates of our face and does nothing else, with three
timers (qt-floor) and with one 40 ms clock, one paint and one flush per
frame (qt-floor-1clock); its cpu, shown and rss are the floor under ours
while we draw with Qt Widgets.

Needs: Xvfb, pulseaudio, pactl, parec, dbus-daemon, lame, sox, xdotool,
and for the peers audacious, mpg123, qmmp; on Debian:
  apt-get install xvfb pulseaudio pulseaudio-utils dbus lame sox xdotool \
      audacious mpg123 qmmp
(or run with --install, which does that with apt-get; a peer that is
missing is left out).

Run from the source tree after a build (cmake --build build):
  bench/compare_players.py                       all figures, 3 rounds
  bench/compare_players.py --only cpu,seek --rounds 5
  bench/compare_players.py --peers none --only start   only our start-up
"""
import argparse
import os
import shutil
import signal
import socket
import statistics
import struct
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
    """CPU time of a process on all its threads, in seconds, from the
    scheduler's nanosecond counts (/proc/PID/stat counts 10 ms ticks, too
    coarse to tell players apart). A thread that ends between two readings
    takes its time with it; the players' threads live as long as they play."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    except OSError:
        return 0.0
    return total / 1e9


def tick_seconds(pid):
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
        bus = os.path.join(folder, "bus.socket")
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                     "--address=unix:path=" + bus], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        self.bus_path = bus
        deadline = time.monotonic() + 10
        while not (os.path.exists(socket) and os.path.exists(bus)) and time.monotonic() < deadline:
            time.sleep(0.05)

    def environment(self, home):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("VARDECK_", "XDG_", "QT_QPA"))}
        env.update(DISPLAY=self.display, PULSE_SERVER=self.address, HOME=home, XDG_CONFIG_HOME=home + "/config",
                   XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache", XDG_RUNTIME_DIR=home,
                   VARDECK_HOME=home, VARDECK_TEST_LOG=home + "/messages.log",
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + self.bus_path)
        return env

    def close(self):
        for p in (self.bus, self.pulse, self.xvfb):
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


    def first_loud_after(self, t0, factor=3):
        """Time from t0 to the arrival of the monitor block that carries the
        first frame louder than `factor` times the loudest of the 0.3 s
        before t0 (the quiet part of the seek song). The null sink flushes
        by rewinding, so the new sound often starts a block: the arrival of
        that block, not the frame's place in it, is the figure (never early,
        late by at most one block, about 5 ms)."""
        before, start = 0, 0
        for frames, when in self.marks:
            if when < t0 - 0.3:
                before = frames
            if when >= t0:
                break
            start = frames
        samples = memoryview(bytes(self.data[:len(self.data) // 4 * 4])).cast("h")
        quiet = max((abs(v) for v in samples[2 * before:2 * start]), default=0)
        threshold = max(factor * quiet, 600)
        for i in range(2 * start, len(samples)):
            if abs(samples[i]) > threshold:
                f = i // 2
                for frames, when in self.marks:
                    if frames > f:
                        return when - t0
        return float("nan")


class SessionBus:
    """A minimal D-Bus client on the private bus: sends method calls that
    expect no reply, so that a seek command leaves at a known time (a
    dbus-send process would add its own start to the figure)."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.sock.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() + b"\r\n")
        if not self.sock.recv(4096).startswith(b"OK"):
            raise RuntimeError("the private bus refused the connection")
        self.sock.sendall(b"BEGIN\r\n")
        self.serial = 0
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", reply=True)
        self.sock.setblocking(False)

    @staticmethod
    def _pad(data, n):
        return data + b"\0" * (-len(data) % n)

    def call(self, destination, path, interface, member, signature="", body=b"", reply=False):
        def string(code, sig, value):
            field = self._pad(bytes([code]) + bytes([1]) + sig.encode() + b"\0", 4 if sig != "g" else 1)
            raw = value.encode()
            if sig == "g":
                return field + bytes([len(raw)]) + raw + b"\0"
            return field + struct.pack("<I", len(raw)) + raw + b"\0"

        fields = [(1, "o", path), (2, "s", interface), (3, "s", member), (6, "s", destination)]
        if signature:
            fields.append((8, "g", signature))
        array = b""
        for code, sig, value in fields:
            array = self._pad(array, 8) + string(code, sig, value)
        self.serial += 1
        header = struct.pack("<cBBBII", b"l", 1, 0 if reply else 1, 1, len(body), self.serial)
        message = self._pad(header + struct.pack("<I", len(array)) + array, 8) + body
        self.sock.sendall(message)
        if reply:
            self.sock.recv(4096)
        else:
            try:  # whatever the bus sent meanwhile (names, signals) is not wanted
                while self.sock.recv(65536):
                    pass
            except BlockingIOError:
                pass

    def seek(self, service, microseconds):
        self.call(service, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player", "Seek", "x",
                  struct.pack("<q", microseconds))

    def close(self):
        self.sock.close()


class Player:
    """How to start a player with a song to play, and with a list to load
    without playing (load_args gives the arguments and may prepare its
    home folder); `profile` prepares a fresh home before each start; `seek`
    is its MPRIS name on the bus, or "remote" for the mpg123 program's
    remote control on its standard input."""

    def __init__(self, name, command, play_args, load_args=None, sounds=True, profile=None, seek=None):
        self.name, self.command, self.play_args, self.load_args = name, command, play_args, load_args
        self.sounds = sounds  # plays a song (else only its CPU, window and memory count)
        self.profile, self.seek = profile, seek


def vardeck_list(m3u, home):
    # The list it loads at every start, default.m3u, with absolute names.
    folder = os.path.dirname(m3u)
    with open(m3u) as source, open(os.path.join(home, "default.m3u"), "w") as kept:
        for line in source:
            kept.write(os.path.join(folder, line))
    return []


def audacious_profile(folder):
    """A profile for Audacious with its skinned Qt interface and its MPRIS
    plug-in on: Audacious writes its plug-in registry once in a headless
    start, and each start copies it, edited, into its fresh home."""
    template = os.path.join(folder, "audacious-template")
    registry = os.path.join(template, "config", "audacious", "plugin-registry")
    os.makedirs(os.path.join(template, "config"), exist_ok=True)
    proc = subprocess.Popen(["audacious", "--headless"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, HOME=template, XDG_CONFIG_HOME=template + "/config",
                                     XDG_DATA_HOME=template + "/data", XDG_CACHE_HOME=template + "/cache"))
    time.sleep(2)
    proc.terminate()  # Audacious quits cleanly on SIGTERM and saves the registry
    proc.wait()
    if not os.path.exists(registry):
        print("Audacious wrote no plug-in registry: its default interface is measured", file=sys.stderr)
        return None
    wanted = {"skins-qt.so": "1", "qtui.so": "0", "mpris2.so": "1"}
    lines, current = [], None
    with open(registry) as f:
        for line in f:
            words = line.split()
            if len(words) == 2 and words[1].startswith("/"):
                current = os.path.basename(words[1])
            elif words and words[0] == "enabled" and current in wanted:
                line = f"enabled {wanted[current]}\n"
            lines.append(line)
    with open(registry, "w") as f:
        f.writelines(lines)

    def prepare(home):
        shutil.copytree(os.path.join(template, "config", "audacious"), os.path.join(home, "config", "audacious"))
    return prepare


def players(build, wanted, folder, others=()):
    found = [Player("vardeck", [os.path.join(build, "vardeck")], lambda song: [song], vardeck_list,
                    seek="org.mpris.MediaPlayer2.vardeck")]
    for other in others:  # another build of ours, say last week's, as NAME=PROGRAM
        name, program = other.split("=", 1)
        found.append(Player(name, [os.path.abspath(program)], lambda song: [song], vardeck_list,
                            seek="org.mpris.MediaPlayer2.vardeck"))
    if "audacious" in wanted and shutil.which("audacious"):
        found.append(Player("audacious", ["audacious", "--qt"], lambda song: [song], lambda m3u, home: ["-e", m3u],
                            profile=audacious_profile(folder), seek="org.mpris.MediaPlayer2.audacious"))
    if "mpg123" in wanted and shutil.which("mpg123"):
        found.append(Player("mpg123", ["mpg123", "-q", "-o", "pulse"], lambda song: [song], seek="remote"))
    if "qmmp" in wanted and shutil.which("qmmp"):
        found.append(Player("qmmp", ["qmmp"], lambda song: [song], lambda m3u, home: ["-e", m3u],
                            seek="org.mpris.MediaPlayer2.qmmp"))
    floor = os.path.join(build, "bench", "qt_repaint_floor")
    if os.path.exists(floor):
        if "qt-floor" in wanted:
            found.append(Player("qt-floor", [floor], lambda song: [], sounds=False))
        if "qt-floor-1clock" in wanted:
            found.append(Player("qt-floor-1clock", [floor, "--one-clock"], lambda song: [], sounds=False))
    return found


def launch(servers, player, args, prepare=None, command=None):
    home = tempfile.mkdtemp(prefix=f"bench-{player.name}-", dir=servers.folder)
    for sub in ("config", "data", "cache"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    if player.profile:
        player.profile(home)
    if prepare:
        args = prepare(home)
    t0 = time.monotonic()
    proc = subprocess.Popen((command or player.command) + args, env=servers.environment(home),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                            stdin=subprocess.PIPE if command else subprocess.DEVNULL)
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
    last_busy, last = time.monotonic(), tick_seconds(pid)
    while time.monotonic() - t0 < timeout:
        time.sleep(0.02)
        now = tick_seconds(pid)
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


def measure_seek(servers, player, song, seeks=3):
    """Seeks from the quiet first minute of `song` into its loud second one;
    the time from the command to the first loud sample at the sink."""
    rec = Recorder(servers)
    if player.seek == "remote":
        proc, t0 = launch(servers, player, [], command=["mpg123", "-R", "-o", "pulse"])
        proc.stdin.write(f"LOAD {song}\n".encode())
        proc.stdin.flush()

        def seek(seconds):
            proc.stdin.write(f"JUMP {seconds:+d}s\n".encode())
            proc.stdin.flush()
    else:
        proc, t0 = launch(servers, player, player.play_args(song))
        bus = SessionBus(servers.bus_path)

        def seek(seconds):
            bus.seek(player.seek, seconds * 1000000)
    deadline = t0 + 10
    while time.monotonic() < deadline and not any(b != 0 for b in rec.data[-4096:]):
        time.sleep(0.01)
    time.sleep(2)  # the player has settled, its MPRIS service is up
    times = []
    for _ in range(seeks):
        sent = time.monotonic()
        seek(60)
        time.sleep(1)
        times.append(rec.first_loud_after(sent) * 1000)
        seek(-60)
        time.sleep(1)
    finish(proc)
    rec.stop()
    if player.seek != "remote":
        bus.close()
    return {"seek": statistics.median(times)}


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


def make_seek_song(folder):
    """60 s of a quiet 440 Hz tone, then 60 s of a loud 660 Hz one."""
    song = os.path.join(folder, "seek.mp3")
    parts = []
    for name, freq, vol in (("quiet", 440, 0.05), ("loud", 660, 0.5)):
        wav = os.path.join(folder, name + ".wav")
        subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "2", "-b", "16", wav, "synth", "60", "sine", str(freq),
                        "vol", str(vol)], check=True)
        parts.append(wav)
    wav = song + ".wav"
    subprocess.run(["sox"] + parts + [wav], check=True)
    subprocess.run(["lame", "--quiet", "-b", "128", wav, song], check=True)
    for name in parts + [wav]:
        os.remove(name)
    return song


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
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--play", type=float, default=60, help="seconds of playing for the CPU figure")
    parser.add_argument("--peers", default="audacious,mpg123,qmmp,qt-floor,qt-floor-1clock")
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another build of vardeck to measure beside this one: a copy of its build folder's "
                             "vardeck, lib*.so, xaudio-devices (without it the sound outputs load at start) "
                             "and shipped folders (Skins, Plugins, Presets, Icons)")
    parser.add_argument("--install", action="store_true", help="apt-get install the peers and tools when missing")
    parser.add_argument("--only", default="cpu,seek,start,m3u",
                        help="which groups of figures to take (cpu, first, seek, start, m3u)")
    args = parser.parse_args()
    wanted = args.peers.split(",")
    if args.install:
        install(["xvfb", "pulseaudio", "pulseaudio-utils", "dbus", "lame", "sox", "xdotool"] +
                [p for p in wanted if p in ("audacious", "mpg123", "qmmp")])
    # A run cut short (SIGTERM) still ends its servers and players.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    folder = tempfile.mkdtemp(prefix="vardeck-compare-")
    servers = Servers(folder)
    try:
        song, m3u = make_media(folder, os.path.join(args.build, "fixtures", "bench", "song_4min_cbr128.mp3"))
        seek_song = make_seek_song(folder)
        results = {}
        groups = args.only.split(",")
        lineup = players(os.path.abspath(args.build), wanted, folder, args.also)
        for round_ in range(args.rounds):
            for player in lineup:
                figures = results.setdefault(player.name, {})
                taken = {}
                if "cpu" in groups:
                    taken.update(measure_play(servers, player, song, args.play))
                elif "first" in groups and player.sounds:
                    taken.update(measure_first(servers, player, song))
                if "seek" in groups and player.seek:
                    taken.update(measure_seek(servers, player, seek_song))
                if "start" in groups and player.name != "mpg123":
                    taken.update(measure_start(servers, player))
                if "m3u" in groups and player.load_args:
                    taken.update(measure_m3u(servers, player, m3u))
                for key, value in taken.items():
                    figures.setdefault(key, []).append(value)
                print(f"round {round_ + 1} {player.name}: " +
                      ", ".join(f"{k} {number(v)}" for k, v in taken.items()), file=sys.stderr, flush=True)
        keys = ["cpu", "server", "cpu+server", "first", "seek", "shown", "rss", "rss-anon", "rss-file", "m3u", "idle"]
        units = {"cpu": "s", "server": "s", "cpu+server": "s", "first": "ms", "seek": "ms", "shown": "ms", "rss": "MB",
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
