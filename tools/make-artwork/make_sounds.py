"""Generates the default sounds in src/resources/sounds/ (16-bit PCM, mono, 22050 Hz).

soundmove.wav     a stone set down on wood: a short noise click over a low body
soundreceive.wav  a soft two-note chime
soundalarm.wav    three short, round beeps
"""

import array
import math
import os
import random
import wave

RATE = 22050
PEAK = 0.8  # of full scale; leaves headroom for the mixer


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def fade_out(samples, seconds):
    n = min(len(samples), int(seconds * RATE))
    for i in range(n):
        samples[len(samples) - n + i] *= 0.5 * (1 + math.cos(math.pi * (i + 1) / n))
    return samples


def normalise(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def write_wav(path, samples):
    data = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples))
    if data.itemsize != 2:
        raise RuntimeError("unexpected sample size")
    if array.array("h", [1]).tobytes()[0] != 1:
        data.byteswap()  # WAV is little-endian
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def stone_click():
    rnd = random.Random(7)
    n = int(0.08 * RATE)
    out = []
    previous = 0.0
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.0006)
        # The impact: bright noise that dies within a few milliseconds (first difference = high pass).
        white = rnd.uniform(-1.0, 1.0)
        noise = (white - 0.6 * previous) * math.exp(-t / 0.0035)
        previous = white
        # The wood: a few damped resonances, the low one carrying the body.
        body = (
            0.55 * math.sin(2 * math.pi * 310 * t) * math.exp(-t / 0.018)
            + 0.35 * math.sin(2 * math.pi * 1180 * t) * math.exp(-t / 0.009)
            + 0.22 * math.sin(2 * math.pi * 2650 * t) * math.exp(-t / 0.004)
        )
        out.append(attack * (0.9 * noise + body))
    return fade_out(normalise(out, 0.75), 0.02)


def chime_note(freq, seconds, decay):
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        attack = 1 - math.exp(-t / 0.004)
        tone = (
            math.sin(2 * math.pi * freq * t)
            + 0.18 * math.sin(2 * math.pi * 2 * freq * t) * math.exp(-t / 0.05)
            + 0.06 * math.sin(2 * math.pi * 3.01 * freq * t) * math.exp(-t / 0.03)
        )
        out.append(attack * tone * math.exp(-t / decay))
    return out


def chime():
    total = int(0.35 * RATE)
    out = [0.0] * total
    first = chime_note(784.0, 0.35, 0.08)  # G5
    second = chime_note(1046.5, 0.25, 0.07)  # C6, a fourth above
    offset = int(0.1 * RATE)
    for i, v in enumerate(first):
        out[i] += 0.8 * v
    for i, v in enumerate(second):
        if offset + i < total:
            out[offset + i] += v
    return fade_out(normalise(out, 0.7), 0.04)


def beeps():
    out = []
    beep_len, gap, freq = 0.13, 0.07, 932.0
    edge = 0.012
    for k in range(3):
        n = int(beep_len * RATE)
        for i in range(n):
            t = i / RATE
            # Raised-cosine edges: no clicks at start or end.
            env = 1.0
            if t < edge:
                env = 0.5 * (1 - math.cos(math.pi * t / edge))
            elif t > beep_len - edge:
                env = 0.5 * (1 - math.cos(math.pi * (beep_len - t) / edge))
            tone = math.sin(2 * math.pi * freq * t) + 0.12 * math.sin(2 * math.pi * 2 * freq * t)
            out.append(env * tone)
        out += silence(gap if k < 2 else 0.6 - 3 * beep_len - 2 * gap)
    return normalise(out, 0.6)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "src", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "soundmove.wav"), stone_click())
    write_wav(os.path.join(folder, "soundreceive.wav"), chime())
    write_wav(os.path.join(folder, "soundalarm.wav"), beeps())


if __name__ == "__main__":
    main()
