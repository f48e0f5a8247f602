/*
 * Computes sounds sample by sample from oscillators, filtered noise and envelopes, with no audio
 * files read. An effect is a function of time in seconds that Render evaluates once per sample, in
 * order, so its lambda may keep a running phase, filter or noise state between calls. A music
 * instead builds a Song, whose Track and Drums add notes into one circular buffer that Finish
 * scales into a clip. ClipRecipes pairs keys with these functions, to be run one by one or all
 * together by SynthesizeClips. The clip functions share no mutable state, so they can run in any
 * order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Random.h"

namespace Vostrel::Front {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kAudioSampleRate;

// MIDI note to equal-tempered frequency: 69 is A4 at 440 Hz and 12 steps double it, so 81 gives
// 880 and 57 gives 220.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// --- oscillators: phase in cycles [0, 1)
double Sine(double p) {
    return std::sin(kTau * p);
}
// High for the first `duty` of each cycle: with 0.25, phases 0.2 and 3.2 give 1 and 0.3 gives -1.
// Narrow duties sound thinner.
double Square(double p, double duty = 0.5) {
    return p - std::floor(p) < duty ? 1.0 : -1.0;
}
// Climbs from -1 to 1 over half a cycle and back: 0 gives -1, 0.25 gives 0, 0.5 gives 1. It starts
// at -1, not 0, so it takes an envelope that begins at 0 to keep the onset from clicking.
double Triangle(double p) {
    const double f = p - std::floor(p);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}
double Saw(double p) {
    return 2.0 * (p - std::floor(p)) - 1.0;
}

// Deterministic noise from the game's own generator (a fixed seed, never the game stream).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}
    // Each call advances the generator, so the number and order of calls decide the later samples;
    // one extra draw changes the noise in the rest of the clip.
    double Next() { return static_cast<double>(random_.Range(-1.0f, 1.0f)); }

private:
    Random random_;
};

// One-pole filters, enough for dull thumps and airy hisses.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { Set(cutoffHz); }
    // Turns the cutoff into the share of the remaining distance covered per sample: near 0 for a
    // low cutoff, larger for a high one. Only the coefficient changes, so a sweep can call this
    // between samples without resetting the output.
    void Set(double cutoffHz) { a_ = 1.0 - std::exp(-kTau * cutoffHz / kRate); }
    // Moves the stored output part of the way to the input, so it must be called once per sample,
    // in order. With a_ at 0.25 and y_ at 0, a steady input of 1 gives 0.25, then 0.4375.
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_ = 0.0;
    double y_ = 0.0;
};
class HighPass {
public:
    explicit HighPass(double cutoffHz) : low_(cutoffHz) {}
    void Set(double cutoffHz) { low_.Set(cutoffHz); }
    // The low-pass output is the slow part of the signal; subtracting it leaves the fast part.
    double operator()(double x) { return x - low_(x); }

private:
    LowPass low_;
};

// Attack, then exponential decay to silence over `decay` seconds.
double Perc(double t, double attack, double decay) {
    // Zero before the start lets callers delay a sound by passing t minus its onset, without a
    // branch.
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    // The factor 5 makes `decay` the time to reach exp(-5), about 0.7% of the peak: attack 0.002
    // and decay 0.03 leave 0.0067 at 0.032 s. The curve itself has no end; the clip's length cuts
    // it.
    return std::exp(-(t - attack) * 5.0 / decay);
}

// Calls `sample` once for each sample with its time in seconds, front to back and before
// returning. The callers' lambdas rely on that: they capture locals by reference and advance
// phases, filters and noise from one call to the next.
std::vector<float> Render(double seconds, const std::function<double(double)>& sample) {
    const auto n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<float>(sample(static_cast<double>(i) / kRate));
    }
    // A few milliseconds of fade at the end so no clip ends on a click.
    const std::size_t tail = std::min<std::size_t>(n, static_cast<std::size_t>(0.004 * kRate));
    // Counts back from the last sample: i = 0 scales it by 0, and the samples before it by rising
    // fractions. The min above keeps the index valid for a clip shorter than the fade, and with n
    // at 0 the loop does not run.
    for (std::size_t i = 0; i < tail; ++i) {
        out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    }
    return out;
}

AudioClip Clip(std::vector<float> samples) {
    AudioClip c;
    c.samples = std::move(samples);
    return c;
}

// ---------------------------------------------------------------- effects

AudioClip Button() {
    // Two quick rising blips: light, so it can follow every tap.
    return Clip(Render(0.09, [](double t) {
        double v = 0.0;
        v += 0.35 * Sine(1320.0 * t) * Perc(t, 0.002, 0.03);
        // The second blip has 1.5 times the first's frequency, a fifth higher, and is held back 35
        // ms by shifting its envelope's time.
        v += 0.30 * Sine(1980.0 * t) * Perc(t - 0.035, 0.002, 0.035);
        return v;
    }));
}

AudioClip Focus() {
    // One soft tick, quieter and lower than the button's blips: it comes with every step of
    // the keyboard's focus.
    return Clip(
        Render(0.05, [](double t) { return 0.22 * Sine(880.0 * t) * Perc(t, 0.001, 0.025); }));
}

AudioClip Offer() {
    // A bright upward triad, held: the reels stand still and the offers can be taken.
    const int notes[] = {76, 79, 83};
    return Clip(Render(0.5, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 3; ++i) {
            // Local time since this note's onset, at 0, 0.05 or 0.1 s. It drives both phase and
            // envelope, so each note begins its wave at phase 0 under a zero envelope.
            const double lt = t - i * 0.05;
            if (lt >= 0.0) {
                v += 0.12 * Triangle(NoteHz(notes[i]) * lt) * Perc(lt, 0.003, 0.35);
            }
        }
        return v;
    }));
}

AudioClip Reward() {
    // A coin-like ping with a short second partial, light enough to repeat item by item.
    return Clip(Render(0.18, [](double t) {
        // Note 95 is seven semitones above 88, a fifth (about 1976 against 1319 Hz), and enters 30
        // ms later.
        return 0.25 * Sine(NoteHz(88) * t) * Perc(t, 0.001, 0.12) +
               0.12 * Sine(NoteHz(95) * t) * Perc(t - 0.03, 0.001, 0.1);
    }));
}

AudioClip Unlock() {
    // A low swell under a rising arpeggio: something opened for good.
    const int notes[] = {67, 71, 74, 79, 83};
    return Clip(Render(1.1, [&](double t) {
        // The swell takes 0.15 s to peak, while the arpeggio notes have a 4 ms attack and enter 90
        // ms apart, the last at 0.36 s.
        double v = 0.1 * Sine(NoteHz(55) * t) * Perc(t, 0.15, 0.8);
        for (int i = 0; i < 5; ++i) {
            const double lt = t - i * 0.09;
            if (lt >= 0.0) {
                v += 0.11 *
                     (Sine(NoteHz(notes[i]) * lt) + 0.3 * Sine(2.0 * NoteHz(notes[i]) * lt)) *
                     Perc(lt, 0.004, 0.5);
            }
        }
        return v;
    }));
}

AudioClip Upgrade() {
    // A hammer's clink, then a short rising glint: the item is one level better.
    Noise noise(21);
    HighPass hp(2500.0);
    return Clip(Render(0.45, [&](double t) {
        // The noise burst is nearly gone after 30 ms; the square under it rings longer and gives
        // the clink its pitch.
        double v = 0.35 * hp(noise.Next()) * Perc(t, 0.001, 0.03);
        v += 0.25 * Square(NoteHz(84) * t, 0.3) * Perc(t, 0.001, 0.08);
        const double lt = t - 0.09;
        if (lt >= 0.0) {
            // The cast makes the glint climb in semitones, one every 50 ms: lt runs to just under
            // 0.36 s, so the note goes from 88 to 88 + 7 = 95.
            v += 0.16 * Triangle(NoteHz(88 + static_cast<int>(lt * 20.0)) * lt) *
                 Perc(lt, 0.004, 0.3);
        }
        return v;
    }));
}

AudioClip Merge() {
    // A whirl that rises and swells into one bright chord: three became one.
    double phase = 0.0;
    const int chord[] = {72, 76, 79, 84};
    return Clip(Render(1.4, [&](double t) {
        // Adds each sample's share of a cycle, so the wave stays continuous while the frequency
        // climbs from 220 to 880 Hz over 0.6 s and then holds.
        phase += (220.0 + 660.0 * std::min(t / 0.6, 1.0)) / kRate;
        // The envelope peaks at 0.3 s and is down to about 0.1% by 0.7 s, so switching the saw off
        // there makes no audible step.
        double v = 0.14 * Saw(phase) * Perc(t, 0.3, 0.3) * (t < 0.7 ? 1.0 : 0.0);
        const double lt = t - 0.6;
        if (lt >= 0.0) {
            for (const int note : chord) {
                v += 0.08 * Sine(NoteHz(note) * lt) * Perc(lt, 0.005, 0.7);
            }
        }
        return v;
    }));
}

AudioClip StatUpgrade() {
    // Two coin pings and a firm low step under them: gold paid, and a level that stays.
    return Clip(Render(0.32, [](double t) {
        // The pings are a fifth apart, 84 and 91, the second 60 ms later; the triangle at 60 lies
        // two octaves below the first.
        return 0.18 * Sine(NoteHz(84) * t) * Perc(t, 0.001, 0.1) +
               0.18 * Sine(NoteHz(91) * t) * Perc(t - 0.06, 0.001, 0.14) +
               0.16 * Triangle(NoteHz(60) * t) * Perc(t, 0.004, 0.2);
    }));
}

AudioClip StatReelStep() {
    // A short wooden click, distinct from the focus tick, for every step of the cursor.
    return Clip(Render(
        0.04, [](double t) { return 0.2 * Triangle(NoteHz(81) * t) * Perc(t, 0.0005, 0.015); }));
}

AudioClip StatUpgradeFinish() {
    // A rising fourth and a held fifth above it: the winner shown.
    const int notes[] = {72, 77, 84};
    return Clip(Render(0.8, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 3; ++i) {
            // Onsets at 0, 0.08 and 0.16 s; the 0.5 s decay lets each note ring on under the later
            // ones, so they end as a chord.
            const double lt = t - i * 0.08;
            if (lt >= 0.0) {
                v += 0.12 * Triangle(NoteHz(notes[i]) * lt) * Perc(lt, 0.003, 0.5);
            }
        }
        return v;
    }));
}

AudioClip Costume() {
    // A shimmer climbing a major sixth, then a bright bell: something new to wear.
    const int notes[] = {76, 79, 84, 88};
    return Clip(Render(0.9, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double lt = t - i * 0.06;
            if (lt >= 0.0) {
                v += 0.09 *
                     (Sine(NoteHz(notes[i]) * lt) + 0.4 * Sine(3.0 * NoteHz(notes[i]) * lt)) *
                     Perc(lt, 0.002, 0.45);
            }
        }
        return v;
    }));
}

AudioClip ChestShake() {
    // Three wooden knocks with a rattle of coins inside: the lid strains.
    Noise noise(31);
    HighPass hp(3000.0);
    return Clip(Render(1.1, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 3; ++i) {
            // Knocks fall at 0, 0.36 and 0.72 s, each a semitone above the last: 45, 46, 47. The
            // rattle trails its knock by 20 ms.
            const double lt = t - 0.36 * i;
            if (lt >= 0.0) {
                v += 0.22 * Triangle(NoteHz(45 + i) * lt) * Perc(lt, 0.002, 0.09);
                v += 0.10 * hp(noise.Next()) * Perc(lt - 0.02, 0.002, 0.12);
            }
        }
        return v;
    }));
}

AudioClip ChestOpen() {
    // The lid thrown back, then a bright spread chord that rings: something good inside.
    Noise noise(32);
    LowPass lp(1800.0);
    const int chord[] = {72, 76, 79, 84, 88};
    return Clip(Render(1.2, [&](double t) {
        // The low-pass dulls the noise into a thud. The chord begins 50 ms in, its notes 40 ms
        // apart, so the last enters at 0.21 s.
        double v = 0.35 * lp(noise.Next()) * Perc(t, 0.002, 0.08);
        for (int i = 0; i < 5; ++i) {
            const double lt = t - 0.05 - 0.04 * i;
            if (lt >= 0.0) {
                v += 0.07 * Sine(NoteHz(chord[i]) * lt) * Perc(lt, 0.003, 0.8);
            }
        }
        return v;
    }));
}

AudioClip Coin() {
    // Two quick high pings, the sound of gold or Dia paid out.
    return Clip(Render(0.3, [](double t) {
        // The quarter-duty square gives a harder ring than Reward's sines on the same two notes.
        return 0.16 * Square(NoteHz(88) * t, 0.25) * Perc(t, 0.001, 0.06) +
               0.16 * Square(NoteHz(95) * t, 0.25) * Perc(t - 0.07, 0.001, 0.16);
    }));
}

AudioClip Fist() {
    Noise noise(11);
    LowPass lp(900.0);
    double phase = 0.0;
    return Clip(Render(0.2, [&](double t) {
        // The thump drops from 185 Hz towards 45 Hz; after 0.1 s it is near 52 Hz.
        const double f = 45.0 + 140.0 * std::exp(-t * 30.0);
        phase += f / kRate;
        const double body = Sine(phase) * Perc(t, 0.002, 0.16);
        const double slap = lp(noise.Next()) * Perc(t, 0.001, 0.04);
        return 0.8 * body + 0.9 * slap;
    }));
}

AudioClip Sword() {
    Noise noise(12);
    HighPass hp(1500.0);
    LowPass lp(6000.0);
    return Clip(Render(0.32, [&](double t) {
        // A swish whose brightness rises and falls, then a short metallic ring.
        const double sweep = 1200.0 + 5000.0 * std::sin(std::min(t / 0.14, 1.0) * 3.14159);
        // The cutoff goes from 1200 Hz up to 6200 at 0.07 s and back to 1200 at 0.14 s, where the
        // min holds it. Set runs before the first sample is filtered, so the 6000 given at
        // construction has no effect on the sound.
        lp.Set(sweep);
        const double swish = lp(hp(noise.Next())) * Perc(t, 0.03, 0.12) * 0.9;
        const double ringT = t - 0.06;
        double ring = 0.0;
        if (ringT > 0.0) {
            // The three partials are not whole multiples of one another, which makes the ring
            // metallic rather than a clear note.
            ring =
                (Sine(2390.0 * ringT) + 0.6 * Sine(3710.0 * ringT) + 0.4 * Sine(5210.0 * ringT)) *
                Perc(ringT, 0.001, 0.22) * 0.12;
        }
        return swish + ring;
    }));
}

AudioClip Miss() {
    Noise noise(13);
    HighPass hp(2500.0);
    double phase = 0.0;
    return Clip(Render(0.22, [&](double t) {
        // Half a sine arch over the clip: 0 at both ends and 1 at 0.11 s. Squaring it for the
        // noise narrows the whoosh around the middle.
        const double env = std::sin(std::min(t / 0.22, 1.0) * 3.14159);
        // The faint tone under the noise falls from 900 Hz to about 460 Hz at the end.
        phase += (900.0 - 2000.0 * t) / kRate;
        return 0.5 * hp(noise.Next()) * env * env + 0.08 * Sine(phase) * env;
    }));
}

AudioClip Blocked() {
    Noise noise(14);
    return Clip(Render(0.3, [&](double t) {
        // Inharmonic partials: a dull clank of metal on metal.
        const double env = Perc(t, 0.001, 0.2);
        // The two lower sines share the 0.2 s envelope; the square, the top partial and the noise
        // burst die sooner, so the clank darkens as it fades.
        double v = 0.25 * Square(220.0 * t, 0.3) * Perc(t, 0.001, 0.08);
        v += 0.3 * Sine(587.0 * t) * env;
        v += 0.22 * Sine(1243.0 * t) * env;
        v += 0.15 * Sine(1877.0 * t) * Perc(t, 0.001, 0.12);
        v += 0.3 * noise.Next() * Perc(t, 0.0005, 0.015);
        return v;
    }));
}

AudioClip Damaged() {
    Noise noise(15);
    LowPass lp(1800.0);
    double phase = 0.0;
    return Clip(Render(0.3, [&](double t) {
        // Drops from 150 Hz to about 61 Hz by 0.3 s.
        const double f = 150.0 * std::exp(-t * 3.0);
        phase += f / kRate;
        // The 32 Hz wobble scales the square between 0.5 and 1, which is heard as roughness.
        const double buzz = Square(phase, 0.4) * (0.75 + 0.25 * Sine(32.0 * t));
        return 0.35 * lp(buzz) * Perc(t, 0.003, 0.25) + 0.35 * noise.Next() * Perc(t, 0.001, 0.05);
    }));
}

AudioClip Portal() {
    // A rising shimmer of fifths and octaves with vibrato.
    const int notes[] = {60, 67, 72, 76, 79, 84};
    return Clip(Render(1.0, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 6; ++i) {
            const double start = i * 0.07;
            const double lt = t - start;
            if (lt < 0.0) {
                continue;
            }
            // The vibrato is timed from each note's own onset, so the notes do not waver in step.
            const double f = NoteHz(notes[i]) * (1.0 + 0.006 * Sine(6.0 * lt));
            v += 0.13 * (Sine(f * lt) + 0.3 * Sine(2.0 * f * lt)) * Perc(lt, 0.02, 0.6);
        }
        return v;
    }));
}

AudioClip LevelUp() {
    const int notes[] = {72, 76, 79, 84};
    return Clip(Render(0.85, [&](double t) {
        double v = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double lt = t - i * 0.08;
            if (lt < 0.0) {
                continue;
            }
            // The last note is left to ring; the three before it are short, so they are heard as
            // steps leading up to it.
            const double hold = i == 3 ? 0.45 : 0.12;
            v += 0.14 * Square(NoteHz(notes[i]) * lt, 0.25) * Perc(lt, 0.004, hold);
            // The triangle doubles each note 12 semitones, an octave, below.
            v += 0.08 * Triangle(NoteHz(notes[i] - 12) * lt) * Perc(lt, 0.004, hold);
        }
        return v;
    }));
}

AudioClip Chest() {
    // Two bell strikes: a fundamental with the bell's non-integer partials.
    return Clip(Render(0.9, [&](double t) {
        double v = 0.0;
        // Onset in seconds and pitch for each strike: 79 at once, then 86, a fifth higher, at 0.12
        // s.
        const double strikes[2][2] = {{0.0, NoteHz(79)}, {0.12, NoteHz(86)}};
        for (const auto& s : strikes) {
            const double lt = t - s[0];
            if (lt < 0.0) {
                continue;
            }
            // The highest partial has an envelope of its own on top of the shared one, so the hard
            // edge is gone in about 0.1 s while the lower two ring on.
            v += 0.2 *
                 (Sine(s[1] * lt) + 0.5 * Sine(2.76 * s[1] * lt) +
                  0.25 * Sine(5.4 * s[1] * lt) * Perc(lt, 0.001, 0.1)) *
                 Perc(lt, 0.002, 0.7);
        }
        return v;
    }));
}

AudioClip RelicArrow() {
    // A bowstring's twang, then the hiss of the arrow leaving.
    Noise noise(16);
    HighPass hp(3000.0);
    return Clip(Render(0.35, [&](double t) {
        // The string starts 40% sharp, at 252 Hz, and settles to nearly 180 Hz within 0.1 s.
        const double f = 180.0 * (1.0 + 0.4 * std::exp(-t * 40.0));
        const double twang = 0.3 * Triangle(f * t) * Perc(t, 0.002, 0.18);
        const double hiss = 0.25 * hp(noise.Next()) * Perc(t - 0.03, 0.02, 0.2);
        return twang + hiss;
    }));
}

AudioClip RelicLaser() {
    // A soft rising hum: the crystal gathering its charge.
    double phase = 0.0;
    return Clip(Render(0.6, [&](double t) {
        phase += (330.0 + 500.0 * t) / kRate;
        const double env = std::sin(std::min(t / 0.6, 1.0) * 3.14159);
        // The square runs at twice the phase, an octave above the sine, and stays locked to it
        // since both read one sum. The squared arch starts and ends at 0.
        return 0.12 * (Sine(phase) + 0.4 * Square(2.0 * phase, 0.3)) * env * env;
    }));
}

// ---------------------------------------------------------------- music

// A loop of `bars` bars of 16 steps. Notes that ring past the end wrap to the start, so the
// loop joins without a gap or a click.
class Song {
public:
    // A step is a quarter of a beat: 120 bpm gives 60 / 120 / 4 = 0.125 s, and 8 bars are 128
    // steps or 16 s. The length is rounded once for the whole song, so no rounding builds up over
    // the steps.
    Song(double bpm, int bars) : stepSeconds_(60.0 / bpm / 4.0), bars_(bars) {
        length_ = static_cast<std::size_t>(std::llround(stepSeconds_ * 16 * bars * kRate));
        buffer_.assign(length_, 0.0);
    }

    using Voice = std::function<double(double t, double hz, double gate)>;

    // `pattern`: one token per step, "C4" / "F#3" a note, "-" holds the note before, "." rest.
    // Repeats to fill the song.
    void Track(std::string_view pattern, double gain, const Voice& voice, int transpose = 0) {
        // Splits on spaces only, so runs of them do no harm. The pattern must hold at least one
        // token, because the index below is taken modulo the count.
        std::vector<std::string_view> steps;
        std::size_t i = 0;
        while (i < pattern.size()) {
            while (i < pattern.size() && pattern[i] == ' ') {
                ++i;
            }
            const std::size_t start = i;
            while (i < pattern.size() && pattern[i] != ' ') {
                ++i;
            }
            if (i > start) {
                steps.push_back(pattern.substr(start, i - start));
            }
        }
        const int total = 16 * bars_;
        for (int s = 0; s < total; ++s) {
            const std::string_view tok = steps[static_cast<std::size_t>(s) % steps.size()];
            // A hold was already counted by the note it follows, so it is passed over here like a
            // rest. A hold with no note before it stays silent.
            if (tok == "-" || tok == ".") {
                continue;
            }
            int length = 1;
            // Counts the holds after the note: in "C3 - - - G2" C3 gets length 4. The index wraps
            // with the pattern, but the count stops at the song's end, so only a note's release
            // crosses the loop point.
            while (s + length < total &&
                   steps[static_cast<std::size_t>(s + length) % steps.size()] == "-") {
                ++length;
            }
            const int midi = ParseNote(tok) + transpose;
            AddNote(s, length, NoteHz(midi), gain, voice);
        }
    }

    // Drums: "k" kick, "s" snare, "h" hat, "o" open hat, "." nothing.
    void Drums(std::string_view pattern, double gain, std::uint64_t seed) {
        // One generator serves all the noisy hits of the track, so they differ from each other,
        // while the same seed gives the same track again.
        Noise noise(seed);
        const int total = 16 * bars_;
        std::size_t n = 0;
        for (char c : pattern) {
            n += c != ' ' ? 1 : 0;
        }
        std::vector<char> steps;
        for (char c : pattern) {
            if (c != ' ') {
                steps.push_back(c);
            }
        }
        for (int s = 0; s < total; ++s) {
            // Characters without a branch below, such as the dot, leave the step silent.
            const char c = steps[static_cast<std::size_t>(s) % n];
            if (c == 'k') {
                // A fresh phase per hit makes the kicks start alike. AddSound runs the lambda to
                // its end before it returns, so this local can be captured by reference. The pitch
                // sweeps from 160 Hz down towards 50 Hz.
                double phase = 0.0;
                AddSound(s, 0.3, gain, [&](double t) {
                    phase += (50.0 + 110.0 * std::exp(-t * 35.0)) / kRate;
                    return Sine(phase) * Perc(t, 0.001, 0.25);
                });
            } else if (c == 's') {
                HighPass hp(800.0);
                AddSound(s, 0.25, gain, [&](double t) {
                    return 0.6 * hp(noise.Next()) * Perc(t, 0.001, 0.14) +
                           0.3 * Sine(190.0 * t) * Perc(t, 0.001, 0.06);
                });
            } else if (c == 'h' || c == 'o') {
                HighPass hp(6000.0);
                // Closed and open hats differ only in decay. The sound lasts twice that, 0.07 or
                // 0.32 s, by when the envelope is under 0.01%.
                const double decay = c == 'h' ? 0.035 : 0.16;
                AddSound(s, decay * 2.0, gain * 0.5,
                         [&](double t) { return hp(noise.Next()) * Perc(t, 0.0005, decay); });
            }
        }
    }

    // There is no fade at the end, unlike in Render: the last sample leads into the first, and a
    // fade would put a gap in the loop. `master` scales the sum of all tracks, and nothing is
    // clipped here.
    AudioClip Finish(double master) const {
        AudioClip clip;
        clip.samples.resize(length_);
        for (std::size_t i = 0; i < length_; ++i) {
            clip.samples[i] = static_cast<float>(buffer_[i] * master);
        }
        return clip;
    }

private:
    static int ParseNote(std::string_view tok) {
        static constexpr int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        // Semitones are counted from C because octave numbers change at C, not at A. The letter
        // must be a capital.
        int n = kBase[(tok[0] - 'A') % 7];
        std::size_t i = 1;
        if (i < tok.size() && tok[i] == '#') {
            ++n;
            ++i;
        } else if (i < tok.size() && tok[i] == 'b') {
            --n;
            ++i;
        }
        // One digit is read, and a missing one means octave 4. "A4" is 9 + 5 * 12 = 69 and "Bb1"
        // is 10 + 2 * 12 = 34.
        const int octave = i < tok.size() ? tok[i] - '0' : 4;
        return n + (octave + 1) * 12;
    }

    void AddNote(int step, int length, double hz, double gain, const Voice& voice) {
        // The gate is how long the note is held; the extra half second gives the voice room for
        // its release, overlapping whatever comes next.
        const double gate = length * stepSeconds_;
        AddSound(step, gate + 0.5, gain, [&](double t) { return voice(t, hz, gate); });
    }

    void AddSound(int step, double seconds, double gain, const std::function<double(double)>& f) {
        // Worked out from the step number each time rather than summed, so late steps do not
        // drift.
        const auto start = static_cast<std::size_t>(std::llround(step * stepSeconds_ * kRate));
        const auto n = static_cast<std::size_t>(seconds * kRate);
        for (std::size_t i = 0; i < n; ++i) {
            // Adds rather than assigns, so tracks and overlapping tails mix. The modulo carries
            // what runs past the end to the start: a note held to the last step releases over the
            // song's first steps.
            buffer_[(start + i) % length_] += gain * f(static_cast<double>(i) / kRate);
        }
    }

    double stepSeconds_;
    int bars_;
    std::size_t length_ = 0;
    std::vector<double> buffer_;
};

// Envelope of a held note: attack, sustain while the gate is open, then release.
double Gate(double t, double gate, double attack, double release, double sustain = 0.8) {
    if (t < attack) {
        return t / attack;
    }
    if (t < gate) {
        // After the attack the level falls from 1 towards `sustain`; a quarter of a second on,
        // about 5% of the gap is left.
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) * 12.0);
    }
    // The release starts from `sustain`, and as in Perc the 5 makes `release` the time down to
    // 0.7% of it.
    return sustain * std::exp(-(t - gate) * 5.0 / release);
}

double LeadVoice(double t, double hz, double gate) {
    // The min eases the vibrato in over the first 0.2 s, so quick notes stay nearly straight.
    const double vib = 1.0 + 0.004 * Sine(5.5 * t) * std::min(t / 0.2, 1.0);
    return Square(hz * vib * t, 0.25) * Gate(t, gate, 0.01, 0.12, 0.6);
}
double SoftLead(double t, double hz, double gate) {
    const double vib = 1.0 + 0.003 * Sine(5.0 * t);
    // The sine an octave up takes no vibrato, so it moves slightly against the triangle.
    return (Triangle(hz * vib * t) + 0.25 * Sine(2.0 * hz * t)) * Gate(t, gate, 0.02, 0.25, 0.7);
}
double BassVoice(double t, double hz, double gate) {
    return Triangle(hz * t) * Gate(t, gate, 0.005, 0.06, 0.9);
}
double PluckBass(double t, double hz, double gate) {
    // The square is the pluck, with a fast decay of its own to about 40% after 0.1 s, over a
    // triangle that carries the held note.
    return (0.7 * Square(hz * t, 0.5) * std::exp(-t * 9.0) + 0.6 * Triangle(hz * t)) *
           Gate(t, gate, 0.003, 0.05, 0.7);
}
double ArpVoice(double t, double hz, double gate) {
    return Square(hz * t, 0.125) * Gate(t, gate, 0.003, 0.05, 0.4);
}
double PadVoice(double t, double hz, double gate) {
    // Three saws half a percent apart drift in and out of phase, which widens the sound: at 220 Hz
    // the outer two are 1.1 Hz off the middle one. The 0.33 below brings their sum back to about
    // one voice's range.
    const double v = Saw(hz * t) + Saw(hz * 1.005 * t) + Saw(hz * 0.995 * t);
    return v * 0.33 * Gate(t, gate, 0.25, 0.6, 0.9);
}

AudioClip MenuMusic() {
    // Calm: C - Am - F - G, slow arpeggios and a soft tune.
    Song song(92.0, 8);
    // The song is 128 steps of about 0.163 s, 20.9 s in all. The bass and arpeggio patterns cover
    // 4 bars and play twice; the tune is written out for all 8.
    song.Track(
        "C3 - - - - - - - C3 - - - G2 - - - "
        "A2 - - - - - - - A2 - - - E2 - - - "
        "F2 - - - - - - - F2 - - - C3 - - - "
        "G2 - - - - - - - G2 - - - D3 - - - ",
        0.32, BassVoice);
    song.Track(
        "C5 G4 E5 G4 C5 G4 E5 G4 C5 G4 E5 G4 C5 G4 E5 G4 "
        "A4 E4 C5 E4 A4 E4 C5 E4 A4 E4 C5 E4 A4 E4 C5 E4 "
        "F4 C5 A4 C5 F4 C5 A4 C5 F4 C5 A4 C5 F4 C5 A4 C5 "
        "G4 D5 B4 D5 G4 D5 B4 D5 G4 D5 B4 D5 G4 D5 B4 D5 ",
        0.07, ArpVoice);
    song.Track(
        "E5 - - - G5 - - - A5 - G5 - E5 - - - "
        "C5 - - - - - D5 - E5 - - - - - - - "
        "F5 - - - E5 - - - D5 - C5 - A4 - - - "
        "B4 - - - C5 - D5 - - - - - . . . . "
        "E5 - - - G5 - - - C6 - B5 - A5 - - - "
        "A5 - G5 - E5 - - - C5 - - - - - - - "
        "F5 - A5 - G5 - F5 - E5 - D5 - C5 - - - "
        "D5 - - - B4 - - - G4 - - - . . . . ",
        0.16, SoftLead);
    song.Drums("h . . . h . . . h . . . h . . h", 0.12, 101);
    return song.Finish(0.9);
}

AudioClip GameMusicOne() {
    // Driving: D minor, Dm - Bb - C - A, eighth-note bass and a four-on-the-floor kick.
    Song song(132.0, 8);
    // Each row is one bar of 16 tokens; a missing token would shift everything after it against
    // the other tracks. The last row climbs through C#3 and E3 to lead back to D.
    song.Track(
        "D2 . D3 . D2 . D3 . D2 . D3 . D2 . D3 D2 "
        "Bb1 . Bb2 . Bb1 . Bb2 . Bb1 . Bb2 . Bb1 . Bb2 Bb1 "
        "C2 . C3 . C2 . C3 . C2 . C3 . C2 . C3 C2 "
        "A1 . A2 . A1 . A2 . A1 . A2 . A1 . C#3 E3 ",
        0.34, PluckBass);
    song.Track(
        "D5 - - A4 - - D5 - E5 - F5 - E5 - D5 - "
        "D5 - - Bb4 - - D5 - F5 - - - E5 - D5 - "
        "E5 - - C5 - - E5 - G5 - F5 - E5 - C5 - "
        "E5 - - - C#5 - - - A4 - - - . . . . "
        "A5 - - F5 - - A5 - G5 - F5 - E5 - D5 - "
        "F5 - - D5 - - Bb4 - D5 - - - F5 - - - "
        "G5 - - E5 - - C5 - E5 - G5 - C6 - Bb5 - "
        "A5 - - - G5 - - - E5 - - - C#5 - - - ",
        0.13, LeadVoice);
    // One note a bar, held for all 16 steps, about 1.8 s, which leaves the pad's slow 0.25 s
    // attack time to open.
    song.Track(
        "F4 - - - - - - - - - - - - - - - "
        "F4 - - - - - - - - - - - - - - - "
        "G4 - - - - - - - - - - - - - - - "
        "E4 - - - - - - - - - - - - - - - ",
        0.05, PadVoice);
    song.Drums("k . h . s . h . k . h k s . h h", 0.3, 202);
    return song.Finish(0.85);
}

AudioClip GameMusicTwo() {
    // Tense: E minor with a flat second, Em - F - Em - D, syncopated.
    Song song(120.0, 8);
    // In the first three rows the notes fall on steps 0, 3, 6, 8, 11 and 13, pushing against the
    // beat on every fourth step.
    song.Track(
        "E2 . . E2 . . E3 . E2 . . E2 . E3 . . "
        "F2 . . F2 . . F3 . F2 . . F2 . F3 . . "
        "E2 . . E2 . . E3 . E2 . . E2 . E3 . . "
        "D2 . . D2 . . D3 . D2 . . D2 . F#2 . A2 ",
        0.36, PluckBass);
    song.Track(
        "B4 . E5 . G5 . E5 . B4 . E5 . G5 . E5 . "
        "C5 . F5 . A5 . F5 . C5 . F5 . A5 . F5 . "
        "B4 . E5 . G5 . E5 . B4 . E5 . G5 . B5 . "
        "A4 . D5 . F#5 . D5 . A4 . D5 . F#5 . A5 . ",
        0.06, ArpVoice);
    song.Track(
        ". . . . E5 - - - F5 - E5 - D5 - B4 - "
        "C5 - - - - - - - A4 - - - - - - - "
        ". . . . G5 - - - A5 - G5 - F5 - E5 - "
        "F#5 - - - - - E5 - D5 - - - - - - - "
        "E6 - - - B5 - - - C6 - B5 - A5 - G5 - "
        "F5 - - - A5 - - - C6 - - - - - - - "
        "B5 - - - G5 - - - E5 - G5 - B5 - - - "
        "A5 - - - F#5 - - - D5 - - - . . . . ",
        0.12, LeadVoice);
    // The snare keeps the second and fourth beats, steps 4 and 12, against the syncopated bass.
    // This single bar repeats 8 times.
    song.Drums("k . . k s . . . k . k . s . h o", 0.3, 303);
    return song.Finish(0.85);
}

}  // namespace

// List order is the order of making: the 24 effects come before the two long run musics, so they
// are ready sooner. A clip missing from this list is not made by either entry point.
std::vector<ClipRecipe> ClipRecipes(bool withMusic) {
    std::vector<ClipRecipe> recipes;
    if (withMusic) {
        recipes.push_back({AudioClips::MainBgm, MenuMusic});
    }
    recipes.insert(recipes.end(), {
                                      {AudioClips::Button, Button},
                                      {AudioClips::AttackFist, Fist},
                                      {AudioClips::AttackSword, Sword},
                                      {AudioClips::Miss, Miss},
                                      {AudioClips::Blocked, Blocked},
                                      {AudioClips::Damaged, Damaged},
                                      {AudioClips::Portal, Portal},
                                      {AudioClips::LevelUp, LevelUp},
                                      {AudioClips::Chest, Chest},
                                      {AudioClips::Focus, Focus},
                                      {AudioClips::Offer, Offer},
                                      {AudioClips::Reward, Reward},
                                      {AudioClips::Unlock, Unlock},
                                      {AudioClips::Upgrade, Upgrade},
                                      {AudioClips::Merge, Merge},
                                      {AudioClips::RelicArrow, RelicArrow},
                                      {AudioClips::RelicLaser, RelicLaser},
                                      {AudioClips::StatUpgrade, StatUpgrade},
                                      {AudioClips::StatReelStep, StatReelStep},
                                      {AudioClips::StatUpgradeFinish, StatUpgradeFinish},
                                      {AudioClips::Costume, Costume},
                                      {AudioClips::ChestShake, ChestShake},
                                      {AudioClips::ChestOpen, ChestOpen},
                                      {AudioClips::Coin, Coin},
                                  });
    if (withMusic) {
        recipes.push_back({AudioClips::GameBgmOne, GameMusicOne});
        recipes.push_back({AudioClips::GameBgmTwo, GameMusicTwo});
    }
    return recipes;
}

std::map<std::string, AudioClip> SynthesizeClips(bool withMusic) {
    std::map<std::string, AudioClip> clips;
    // Runs the recipes in turn on the calling thread, returning only when all are done. If a key
    // came up twice, emplace would keep the first clip.
    for (const ClipRecipe& recipe : ClipRecipes(withMusic)) {
        clips.emplace(recipe.key, recipe.make());
    }
    return clips;
}

}  // namespace Vostrel::Front
