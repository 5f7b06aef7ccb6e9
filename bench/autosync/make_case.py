#!/usr/bin/env python3
"""Makes one case of the automatic-sync benchmark: a movie whose sound holds
lines of speech (espeak-ng's synthetic voice or the recorded prompts of
asterisk-core-sounds-en with their transcripts) over noise or music at a given
signal-to-noise ratio, and a SubRip file of those lines whose cues stay on
screen 0.2-0.8 s after their speech, written for a given offset and frame rate.
It writes CASE/movie.mkv, CASE/sub.srt and CASE/truth.json (the speech start
of every spoken cue, in movie milliseconds, as the movie's decoded sound has
it: the audio encoder's priming delays the sound by some 21 ms, and that
delay is measured on the written movie, not assumed)."""
import argparse, array, audioop, glob, gzip, json, os, random, subprocess, wave

RATE = 16000

def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)

def read_wav(path):
    with wave.open(path) as w:
        data = w.readframes(w.getnframes())
        if w.getsampwidth() != 2:
            data = audioop.lin2lin(data, w.getsampwidth(), 2)
        if w.getnchannels() == 2:
            data = audioop.tomono(data, 2, 0.5, 0.5)
        if w.getframerate() != RATE:
            data, _ = audioop.ratecv(data, 2, 1, w.getframerate(), RATE, None)
    return data

def trim(clip):
    """The clip without its leading and trailing silence (10 ms frames below
    2 % of the loudest): where the speech of the clip really starts."""
    frame = RATE // 100 * 2
    levels = [audioop.rms(clip[i:i + frame], 2) for i in range(0, len(clip) - frame + 1, frame)]
    if not levels:
        return clip
    floor = max(levels) * 0.02
    voiced = [i for i, v in enumerate(levels) if v > floor]
    return clip[voiced[0] * frame:(voiced[-1] + 1) * frame]

SENTENCES = """Where were you last night when the lights went out
I told you not to open that door
We have to leave before the sun comes up
Nobody in this town remembers her name
The train was late again this morning
Can you hear the river from your window
He left the keys on the kitchen table
Do not trust anyone who smiles like that
Every winter the road to the village closes
I never wanted any of this to happen
Bring the lantern and follow me quietly
The letter arrived three days too late
She plays the piano every Sunday afternoon
What did the doctor say about your father
We lost the map somewhere near the bridge
Tell them the meeting starts at nine
It was the coldest night of the year
I can explain everything if you let me
The dog barked until the neighbours woke up
Keep your voice down they might be listening""".splitlines()

def espeak_clips(cache):
    os.makedirs(cache, exist_ok=True)
    clips = []
    for i, text in enumerate(SENTENCES):
        for voice, speed in (("en", 160), ("en-us", 175), ("en+f3", 150)):
            path = os.path.join(cache, f"espeak-{i}-{voice.replace('+', '_')}.wav")
            if not os.path.exists(path):
                run(["espeak-ng", "-v", voice, "-s", str(speed), "-w", path, text])
            clips.append((trim(read_wav(path)), text))
    return clips

def human_clips():
    folder = "/usr/share/asterisk/sounds/en_US_f_Allison"
    texts = {}
    with gzip.open("/usr/share/doc/asterisk-core-sounds-en/core-sounds-en.txt.gz", "rt", errors="replace") as f:
        for line in f:
            if ":" in line and not line.startswith(";"):
                name, text = line.split(":", 1)
                texts[name.strip()] = text.strip()
    clips = []
    for path in sorted(glob.glob(folder + "/*.wav")):
        name = os.path.splitext(os.path.basename(path))[0]
        text = texts.get(name)
        if not text or "tone" in name or "beep" in name:
            continue
        clip = trim(read_wav(path))
        if 0.6 * RATE * 2 <= len(clip) <= 6 * RATE * 2:
            clips.append((clip, text))
    return clips

def background(kind, seconds, path):
    if kind == "noise":
        src = f"anoisesrc=color=pink:sample_rate={RATE}:duration={seconds}:seed=7"
    else:
        # Music: a chord progression with a beat, bright enough to pass for voice.
        src = (f"aevalsrc='0.3*sin(2*PI*(220+55*mod(floor(t/2),4))*t)*(0.6+0.4*sin(2*PI*2*t))"
               f"+0.2*sin(2*PI*(330+82*mod(floor(t/2),4))*t)+0.15*sin(2*PI*(440+110*mod(floor(t/2),3))*t)*lt(mod(t,0.5),0.25)'"
               f":s={RATE}:d={seconds}")
    run(["ffmpeg", "-y", "-f", "lavfi", "-i", src, "-ac", "1", "-ar", str(RATE), "-f", "s16le", path])
    with open(path, "rb") as f:
        return f.read()

def decoded_delay_ms(movie, mix, at_ms):
    """How much later the movie's decoded sound runs than the mix it was made
    from: half a second of the mix from at_ms, found in the decoded sound
    between 50 ms before and 200 ms after its own place."""
    decoded = subprocess.run(["ffmpeg", "-v", "quiet", "-i", movie, "-ac", "1", "-ar", str(RATE), "-f", "s16le", "-"],
                             check=True, capture_output=True).stdout
    before, after, span = RATE // 20, RATE // 5, RATE // 2
    at = at_ms * RATE // 1000
    reference = mix[at * 2:(at + span) * 2]
    fragment = decoded[(at - before) * 2:(at + span + after) * 2]
    offset, _ = audioop.findfit(fragment, reference)
    return (offset - before) * 1000 / RATE

def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--voice", choices=["espeak", "human"], default="espeak")
    p.add_argument("--minutes", type=float, default=10)
    p.add_argument("--background", choices=["none", "noise", "music"], default="none")
    p.add_argument("--snr", type=float, default=10)
    p.add_argument("--offset", type=int, default=0, help="ms the subtitle runs late")
    p.add_argument("--movie-rate", type=float, default=25)
    p.add_argument("--subtitle-rate", type=float, default=0, help="the rate the subtitle was made for")
    p.add_argument("--jingle", action="store_true", help="music before the first line")
    p.add_argument("--music-lines", action="store_true", help="music passages captioned [music]")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    os.makedirs(a.folder, exist_ok=True)
    rnd = random.Random(a.seed)
    cache = os.path.join(os.path.dirname(os.path.abspath(a.folder)), "clips")
    clips = espeak_clips(cache) if a.voice == "espeak" else human_clips()

    seconds = int(a.minutes * 60)
    total = seconds * RATE * 2
    speech = bytearray(total)
    cues = []  # (start ms, end ms, text, spoken)
    t = 4000
    music_parts = []
    if a.jingle:
        music_parts.append((1000, 9000))
        cues.append((1000, 9000, "[music]", False))
        t = 10000
    while True:
        if a.music_lines and rnd.random() < 0.06:
            music_parts.append((t, t + 6000))
            cues.append((t, t + 6000, "[music]", False))
            t += 6000 + rnd.randint(500, 1500)
            continue
        clip, text = rnd.choice(clips)
        length = len(clip) // 2 * 1000 // RATE
        if t + length + 3000 > seconds * 1000:
            break
        at = t * RATE // 1000 * 2
        speech[at:at + len(clip)] = clip
        tail = rnd.randint(200, 800)
        cues.append((t, t + length + tail, text, True))
        t += length + rnd.randint(400, 3000)
    speech = bytes(speech)

    mix = speech
    spoken = b"".join(speech[s * RATE // 1000 * 2:e * RATE // 1000 * 2] for s, e, _, sp in cues if sp)
    speech_rms = audioop.rms(spoken, 2) or 1
    if a.background != "none":
        bg = background(a.background, seconds, os.path.join(a.folder, "bg.raw"))[:total]
        bg = bg + bytes(total - len(bg))
        factor = speech_rms / (audioop.rms(bg, 2) or 1) / (10 ** (a.snr / 20))
        mix = audioop.add(mix, audioop.mul(bg, 2, factor), 2)
        os.remove(os.path.join(a.folder, "bg.raw"))
    if music_parts:
        tune = background("music", seconds, os.path.join(a.folder, "music.raw"))
        tune = audioop.mul(tune[:total] + bytes(max(0, total - len(tune))), 2, speech_rms / (audioop.rms(tune, 2) or 1))
        out = bytearray(mix)
        for s, e in music_parts:
            i, j = s * RATE // 1000 * 2, e * RATE // 1000 * 2
            out[i:j] = audioop.add(bytes(out[i:j]), tune[i:j], 2)
        mix = bytes(out)
        os.remove(os.path.join(a.folder, "music.raw"))
    raw = os.path.join(a.folder, "mix.raw")
    with open(raw, "wb") as f:
        f.write(mix)
    movie = os.path.join(a.folder, "movie.mkv")
    run(["ffmpeg", "-y", "-f", "s16le", "-ar", str(RATE), "-ac", "1", "-i", raw,
         "-f", "lavfi", "-i", f"color=black:s=128x72:r={a.movie_rate}", "-shortest",
         "-c:v", "mpeg4", "-q:v", "10", "-c:a", "aac", "-b:a", "96k", "-ar", "48000", "-ac", "2", movie])
    os.remove(raw)
    # Where the lines are heard in the movie: the cues of a subtitle in step
    # start with the speech as decoded, and so does the truth.
    delay = decoded_delay_ms(movie, mix, next(s for s, _, _, sp in cues if sp))

    # The subtitle's clock: made for a movie at subtitle-rate, running offset late.
    stretch = a.movie_rate / a.subtitle_rate if a.subtitle_rate else 1.0
    def clock(ms):
        v = max(0, round((ms + delay) * stretch + a.offset))
        return f"{v // 3600000:02d}:{v // 60000 % 60:02d}:{v // 1000 % 60:02d},{v % 1000:03d}"
    with open(os.path.join(a.folder, "sub.srt"), "w", encoding="utf-8", newline="\r\n") as f:
        for n, (s, e, text, _) in enumerate(cues, 1):
            f.write(f"{n}\n{clock(s)} --> {clock(e)}\n{text}\n\n")
    truth = {"movie_rate": a.movie_rate, "minutes": a.minutes, "audio_delay_ms": round(delay, 2),
             "lines": [[round((s + delay) * stretch + a.offset), s + delay] for s, e, _, sp in cues if sp]}
    with open(os.path.join(a.folder, "truth.json"), "w") as f:
        json.dump(truth, f)

if __name__ == "__main__":
    main()
