#!/usr/bin/env python3
"""The automatic-sync benchmark: makes each case (make_case.py), runs subsync
on it and prints, per case, the share of line starts shown within 100, 250
and 500 ms of their speech, the median and 90th-percentile error, whether it
refused, the seconds per hour of movie and subsync's peak memory."""
import argparse, json, os, statistics, subprocess, sys, time

HERE = os.path.dirname(os.path.abspath(__file__))

# name: make_case.py options. Offsets are how late the subtitle runs.
CASES = {
    "espeak clean +4.2s": ["--voice", "espeak", "--offset", "4200"],
    "espeak noise 10dB -7.5s": ["--voice", "espeak", "--background", "noise", "--snr", "10", "--offset", "-7500"],
    "human noise 10dB +95s": ["--voice", "human", "--background", "noise", "--snr", "10", "--offset", "95000"],
    "human noise 5dB +4.2s": ["--voice", "human", "--background", "noise", "--snr", "5", "--offset", "4200"],
    "human noise 0dB -7.5s": ["--voice", "human", "--background", "noise", "--snr", "0", "--offset", "-7500"],
    "espeak music 10dB +95s": ["--voice", "espeak", "--background", "music", "--snr", "10", "--offset", "95000"],
    "human music 5dB -7.5s": ["--voice", "human", "--background", "music", "--snr", "5", "--offset", "-7500"],
    "espeak music 0dB +4.2s": ["--voice", "espeak", "--background", "music", "--snr", "0", "--offset", "4200"],
    "movie 25, sub for 23.976 +3.5s": ["--voice", "human", "--background", "noise", "--snr", "10",
                                        "--movie-rate", "25", "--subtitle-rate", "23.976", "--offset", "3500"],
    "movie 23.976, sub for 25 -7.5s": ["--voice", "espeak", "--background", "noise", "--snr", "10",
                                        "--movie-rate", "23.976", "--subtitle-rate", "25", "--offset", "-7500"],
    "in step, noise 10dB": ["--voice", "human", "--background", "noise", "--snr", "10", "--offset", "0"],
    "jingle, [music] lines +4.2s": ["--voice", "espeak", "--background", "noise", "--snr", "10", "--jingle",
                                     "--music-lines", "--offset", "4200"],
}
LONG = {"60 min, human noise 5dB +95s": ["--voice", "human", "--background", "noise", "--snr", "5",
                                         "--offset", "95000", "--minutes", "60"]}

def make(folder, options):
    truth = os.path.join(folder, "truth.json")
    # Cases made before the truth measured the decoded sound's delay are made again.
    if os.path.exists(truth) and "audio_delay_ms" in json.load(open(truth)):
        return
    subprocess.run([sys.executable, "-W", "ignore", os.path.join(HERE, "make_case.py"), folder] + options, check=True)

def run_subsync(subsync, folder, movie_rate):
    start = time.monotonic()
    p = subprocess.Popen([subsync, "--rate", str(movie_rate), os.path.join(folder, "movie.mkv"),
                          os.path.join(folder, "sub.srt")], stdout=subprocess.PIPE, text=True)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    return out.strip(), time.monotonic() - start, usage.ru_maxrss / 1024

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--subsync", default=os.path.join(HERE, "../../build/bin/subsync"))
    ap.add_argument("--work", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "quorvex-autosync-bench"))
    ap.add_argument("--long", action="store_true", help="add the 60-minute movie")
    ap.add_argument("--only", help="run the cases whose name holds this text")
    a = ap.parse_args()
    cases = dict(CASES, **(LONG if a.long else {}))
    row = "{:<34} {:>6} {:>6} {:>6} {:>7} {:>7} {:>8} {:>7} {:>7}  {}"
    print(row.format("case", "<100", "<250", "<500", "median", "p90", "refused", "s/hour", "peakMB", "subsync"))
    for name, options in cases.items():
        if a.only and a.only not in name:
            continue
        folder = os.path.join(a.work, name.replace(" ", "_").replace("/", "_"))
        make(folder, options)
        truth = json.load(open(os.path.join(folder, "truth.json")))
        out, seconds, peak = run_subsync(a.subsync, folder, truth["movie_rate"])
        refused = not out.startswith("fit ")
        offset, rate = (0, truth["movie_rate"]) if refused else (int(out.split()[1]), float(out.split()[2]))
        errors = sorted(abs((t - offset) * rate / truth["movie_rate"] - speech) for t, speech in truth["lines"])
        share = lambda ms: 100.0 * sum(e <= ms for e in errors) / len(errors)
        p90 = errors[min(len(errors) - 1, int(0.9 * len(errors)))]
        print(row.format(name, f"{share(100):.0f}%", f"{share(250):.0f}%", f"{share(500):.0f}%",
                         f"{statistics.median(errors):.0f}ms", f"{p90:.0f}ms", "yes" if refused else "no",
                         f"{seconds * 60 / truth['minutes']:.1f}", f"{peak:.0f}", out), flush=True)

if __name__ == "__main__":
    main()
