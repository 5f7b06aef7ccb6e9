#!/usr/bin/env python3
"""Memory of the playing program during an automatic fit: starts the real
program on a case's movie (its subtitle beside it under the same name, as a
user keeps them), lets it play, then asks for Subtitle > Synchronize
Automatically with the keys, as a user does, and follows the worker thread
("qv-autosync") from its start to its end. Prints the resident memory while
the movie plays, the peak during the fit, what the fit added and its ratio to
the 100 MB allowed, and the fit's seconds per hour of movie.

Runs under an X display with a window manager (run.sh runs it through
scripts/with-display.sh)."""
import argparse, json, os, shutil, subprocess, sys, tempfile, time

LIMIT_MB = 100
PLAY_SECONDS = 5  # the playing program's own memory is sampled this long


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"{field} missing")


def worker_running(pid):
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as f:
                if f.read().strip() == "qv-autosync":
                    return True
        except OSError:
            pass
    return False


def poll(condition, seconds, every=0.02, sample=None):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if sample:
            sample()
        if condition():
            return True
        time.sleep(every)
    return False


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--case", required=True, help="a case folder made by make_case.py")
    a = ap.parse_args()
    truth = json.load(open(os.path.join(a.case, "truth.json")))

    home = tempfile.mkdtemp(prefix="quorvex-memory-")
    films = os.path.join(home, "Videos", "Long Film")
    os.makedirs(films)
    movie = os.path.join(films, "Long Film.mkv")
    os.symlink(os.path.abspath(os.path.join(a.case, "movie.mkv")), movie)
    shutil.copy(os.path.join(a.case, "sub.srt"), os.path.join(films, "Long Film.srt"))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"))
    program = subprocess.Popen([a.program, movie], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = program.pid
    try:
        window = []

        def shown():
            window[:] = xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", "^Quorvex$")
            return bool(window)

        if not poll(shown, 60, 0.1):
            sys.exit("program_memory: the main window did not show")
        playing = []
        poll(lambda: False, PLAY_SECONDS, 0.05, lambda: playing.append(status_kb(pid, "VmRSS")))
        baseline = max(playing)
        with open(f"/proc/{pid}/clear_refs", "w") as f:
            f.write("5")  # the peak (VmHWM) starts again from now

        xdotool("windowactivate", "--sync", window[0])
        xdotool("key", "--clearmodifiers", "alt+s")
        xdotool("key", "--clearmodifiers", "Down", "Down", "Down", "Down", "Return")
        if not poll(lambda: worker_running(pid), 60):
            sys.exit("program_memory: the fit did not start (Subtitle > Synchronize Automatically)")
        started = time.monotonic()
        during = []
        if not poll(lambda: not worker_running(pid), 1800, 0.02, lambda: during.append(status_kb(pid, "VmRSS"))):
            sys.exit("program_memory: the fit did not end within 30 minutes")
        seconds = time.monotonic() - started
        peak = max(status_kb(pid, "VmHWM"), max(during))
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(home, ignore_errors=True)

    added = (peak - baseline) / 1024
    print(f"program while playing {baseline / 1024:.0f} MB, peak during the fit {peak / 1024:.0f} MB, "
          f"added {added:.0f} MB = {added / LIMIT_MB:.2f} x the {LIMIT_MB} MB allowed; "
          f"fit {seconds:.1f} s = {seconds * 60 / truth['minutes']:.1f} s per hour of movie")


if __name__ == "__main__":
    main()
