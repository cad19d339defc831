#!/usr/bin/env python3
"""Plays the real program through a PulseAudio null sink and listens to it.

Starts a private PulseAudio server with a null sink, Xvfb with openbox and the
program, records the sink's monitor while xdotool types into the practice
view, and checks the recording with sox:
  - every key gives an audible click within --max-delay-ms (30) of the key event,
  - the wrong key adds the wrong sound,
  - finishing the text plays the fanfare,
  - the practice music plays under all of it.

Key times and recorded samples share one clock (CLOCK_MONOTONIC): each chunk
of recorded audio is stamped when it arrives, and a sample's time is taken as
the earliest arrival any chunk allows, so measured delays are never shorter
than the real ones.

    null_sink_check.py path/to/keypip [--max-delay-ms N] [--keep DIR]

--keep copies the recording and the program's output to DIR.
Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
"""

import array
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import wave

RATE = 48000
KEY_GAP_S = 0.30
# The practice page's first preset, "fj rt up vim\nfin on top join\nport mom nun trip",
# as typed: the line feeds are stepped over, the spaces are keys.
TEXT = "fj rt up vim fin on top join port mom nun trip"
WRONG_KEY = "j"  # the text starts with f
# Where to click in the 960 x 640 window: "开始试玩" on the welcome page, then the
# "练习" tab of the shell.
START_BUTTON = (480, 451)
PRACTICE_TAB = (480, 600)
TOTAL_LIMIT_S = 90


def log(*parts):
    print("null_sink_check:", *parts, flush=True)


def need(tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        log("SKIP: not installed:", " ".join(missing))
        sys.exit(77)


class Recorder:
    """parecord's raw output, each chunk stamped with its arrival time."""

    def __init__(self, env, source):
        self.proc = subprocess.Popen(
            ["parecord", "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=1",
             "--latency-msec=2", "-d", source],
            stdout=subprocess.PIPE, env=env)
        self.chunks = []
        self.frames = 0
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        fd = self.proc.stdout.fileno()
        pending = b""
        while True:
            data = os.read(fd, 8192)
            now = time.monotonic()
            if not data:
                return
            data = pending + data
            usable = len(data) - len(data) % 2
            pending = data[usable:]
            with self.lock:
                self.frames += usable // 2
                self.chunks.append((now, self.frames, data[:usable]))

    def seconds(self):
        with self.lock:
            return self.frames / RATE

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=5)
        self.thread.join(timeout=5)
        with self.lock:
            t0 = min(t - n / RATE for t, n, _ in self.chunks)
            samples = array.array("h")
            for _, _, b in self.chunks:
                samples.frombytes(b)
        return t0, samples

    def level_since(self, seconds):
        """Peak level (0..1) of the last `seconds` of audio."""
        with self.lock:
            tail = b"".join(b for _, _, b in self.chunks[-400:])
        s = array.array("h")
        s.frombytes(tail[-int(seconds * RATE) * 2:])
        return max((abs(v) for v in s), default=0) / 32768.0


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        s = array.array("h")
        s.frombytes(w.readframes(w.getnframes()))
        return s


def sox_rms(path, start, length, *effects):
    """RMS amplitude (0..1) of a stretch of the recording, after sox effects."""
    out = subprocess.run(["sox", path, "-n", "trim", "%.4f" % max(0.0, start), "%.4f" % length,
                          *effects, "stat"], capture_output=True, text=True).stderr
    for line in out.splitlines():
        if line.startswith("RMS     amplitude"):
            return float(line.split(":")[1])
    raise RuntimeError("sox stat said: " + out)


def start_background(args, env, **kw):
    return subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True, **kw)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    option = lambda name, default: sys.argv[sys.argv.index(name) + 1] if name in sys.argv else default
    keep = option("--keep", None)
    max_delay_ms = float(option("--max-delay-ms", "30"))
    need(["pulseaudio", "pactl", "parecord", "Xvfb", "openbox", "xdotool", "sox"])
    if not os.access(program, os.X_OK):
        log("FAIL: no program at", program)
        return 1
    signal.alarm(TOTAL_LIMIT_S)

    tmp = tempfile.mkdtemp(prefix="keypip-null-sink-")
    procs = []
    try:
        return run(program, tmp, procs, keep, max_delay_ms)
    finally:
        for p in reversed(procs):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for p in procs:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
        shutil.rmtree(tmp, ignore_errors=True)


def run(program, tmp, procs, keep, max_delay_ms):
    runtime = os.path.join(tmp, "run")
    os.makedirs(runtime, mode=0o700)
    socket = os.path.join(tmp, "pulse.sock")
    env = dict(os.environ, HOME=tmp, XDG_RUNTIME_DIR=runtime, PULSE_RUNTIME_PATH=os.path.join(tmp, "pulse"),
               PULSE_SERVER="unix:" + socket, XDG_CONFIG_HOME=os.path.join(tmp, "config"),
               XDG_DATA_HOME=os.path.join(tmp, "data"), XDG_CACHE_HOME=os.path.join(tmp, "cache"))

    procs.append(start_background(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "-L", "module-null-sink sink_name=keypip_null rate=%d" % RATE,
         "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket], env))
    deadline = time.monotonic() + 10
    while subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode != 0:
        if time.monotonic() > deadline:
            log("FAIL: PulseAudio did not start")
            return 1
        time.sleep(0.1)

    read_fd, write_fd = os.pipe()
    procs.append(start_background(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24",
                                   "-nolisten", "tcp"], env, pass_fds=(write_fd,)))
    os.close(write_fd)
    display = os.read(read_fd, 64).decode().strip()
    os.close(read_fd)
    env["DISPLAY"] = ":" + display
    procs.append(start_background(["openbox"], env))

    recorder = Recorder(env, "keypip_null.monitor")
    while recorder.seconds() < 0.2:
        time.sleep(0.02)

    app_env = dict(env, QT_QPA_PLATFORM="xcb")
    app_log = open(os.path.join(tmp, "program.log"), "w")
    procs.append(subprocess.Popen([program], env=app_env, stdin=subprocess.DEVNULL, stdout=app_log,
                                  stderr=subprocess.STDOUT, start_new_session=True))
    found = []
    deadline = time.monotonic() + 20
    while not found and time.monotonic() < deadline and procs[-1].poll() is None:
        time.sleep(0.2)
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "^keypip$"], env=env,
                               capture_output=True, text=True, timeout=10).stdout.split()
    if not found:
        log("FAIL: the program's window did not appear")
        app_log.flush()
        print(open(app_log.name).read())
        return 1
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=env, timeout=10)
    # The program opens on the welcome page: in through "开始试玩", then the practice tab.
    time.sleep(2.0)  # the welcome page's entrance
    for x, y in (START_BUTTON, PRACTICE_TAB):
        subprocess.run(["xdotool", "mousemove", "--window", found[0], str(x), str(y), "click", "1"], env=env,
                       timeout=10)
        time.sleep(0.8)
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=env, timeout=10)

    # The practice music should be playing before the first key.
    deadline = time.monotonic() + 8
    while recorder.level_since(0.5) < 0.003:
        if time.monotonic() > deadline:
            recorder.stop()
            log("FAIL: no music from the practice page")
            return 1
        time.sleep(0.1)
    time.sleep(1.5)  # music alone, the baseline

    typist = subprocess.Popen(["xdotool", "-"], env=env, stdin=subprocess.PIPE, text=True)
    # A first key that types nothing: xdotool's own start-up stays out of the timing.
    typist.stdin.write("key shift\n")
    typist.stdin.flush()
    time.sleep(0.5)
    keys = [WRONG_KEY] + list(TEXT)
    sent = []
    for k in keys:
        name = "space" if k == " " else k
        t = time.monotonic()
        typist.stdin.write("key %s\n" % name)
        typist.stdin.flush()
        sent.append(t)
        time.sleep(KEY_GAP_S)
    time.sleep(2.5)  # the fanfare and music after it
    typist.stdin.close()
    typist.wait(timeout=5)
    t0, samples = recorder.stop()

    rec = os.path.join(tmp, "recording.wav")
    write_wav(rec, samples)
    if keep:
        os.makedirs(keep, exist_ok=True)
        shutil.copy(rec, keep)
        app_log.flush()
        shutil.copy(app_log.name, keep)
    return analyse(rec, t0, sent, keys, max_delay_ms)


def analyse(rec, t0, sent, keys, max_delay_ms):
    # Clicks are sharp; the music is soft and low. A 3 kHz high-pass (twice,
    # for a steep edge) keeps the clicks and leaves little of the music.
    hp = rec[:-4] + "-hp.wav"
    subprocess.run(["sox", rec, hp, "highpass", "3000", "highpass", "3000"], check=True)
    high = read_wav(hp)
    ms = RATE // 1000

    def envelope(start_s, length_ms):
        first = int((start_s - t0) * RATE)
        out = []
        for j in range(length_ms):
            frame = high[first + j * ms:first + (j + 1) * ms]
            out.append(max((abs(v) for v in frame), default=0) / 32768.0)
        return out

    at = lambda t: t - t0  # seconds into the recording
    first_key = sent[0]
    baseline = envelope(first_key - 1.2, 1100)
    floor = max(baseline)
    threshold = max(4 * floor, 0.01)
    music_rms = sox_rms(rec, at(first_key) - 1.2, 1.1)
    log("music alone: RMS %.4f, high-passed peak %.4f; click threshold %.4f" % (music_rms, floor, threshold))

    failures = []
    delays = []
    last = len(keys) - 1
    for i, t in enumerate(sent):
        if i == last:
            break  # the last key finishes the text: the fanfare, not a click
        env = envelope(t, 120)
        onset = next((j for j, v in enumerate(env) if v >= threshold), None)
        if onset is None:
            failures.append("key %d (%r): no click within 120 ms" % (i, keys[i]))
            continue
        delays.append(onset)
        if onset > max_delay_ms:
            failures.append("key %d (%r): click after %d ms" % (i, keys[i], onset))
    if delays:
        ordered = sorted(delays)
        log("click delays (ms): min %d, median %d, max %d over %d keys" %
            (ordered[0], ordered[len(ordered) // 2], ordered[-1], len(ordered)))

    # The wrong sound is tonal and longer than a click: compare the band below
    # 1.5 kHz just after the wrong key with the same stretch after correct keys.
    window = (0.04, 0.24)
    low = lambda t: sox_rms(rec, at(t) + window[0], window[1] - window[0], "lowpass", "1500")
    wrong = low(sent[0])
    correct = sorted(low(t) for t in sent[1:last])
    typical = correct[len(correct) // 2]
    log("below 1.5 kHz after a key: wrong %.4f, correct keys' median %.4f" % (wrong, typical))
    if wrong < 2 * typical:
        failures.append("the wrong key did not add the wrong sound")

    fanfare = sox_rms(rec, at(sent[last]) + 0.05, 1.0)
    log("after the last key: RMS %.4f (music alone %.4f)" % (fanfare, music_rms))
    if fanfare < 2 * music_rms:
        failures.append("no fanfare after the last key")

    tail = sox_rms(rec, at(sent[last]) + 1.9, 0.5)
    log("music after the fanfare: RMS %.4f" % tail)
    if music_rms < 0.003 or tail < 0.003:
        failures.append("the music is not playing under the typing")

    for f in failures:
        log("FAIL:", f)
    if failures:
        return 1
    print("null_sink_check: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
