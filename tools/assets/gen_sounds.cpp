// Writes the game's sound effects (sfx/*.wav) and its two pieces of music (music/*.ogg).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/assets/kit/Audio.h"
#include "tools/assets/kit/Synth.h"

using namespace assetkit;

namespace {

// Sample rate in hertz. It is passed to every Render and filter call so that all the parts mix at
// one rate.
constexpr int kRate = 44100;

// ---- Effects ----------------------------------------------------------------------------

Pcm Jump() {
    // A short square chirp rising from 280 to 900 Hz with a fast decay. Mixer's first argument is
    // a length in seconds, matching how Song sizes its mixer from bars * bar_.
    Mixer m(0.25f, 1);
    m.Add(Render({.wave = Wave::Square,
                  .seconds = 0.22f,
                  .startHz = 280,
                  .endHz = 900,
                  .duty = 0.3f,
                  .decayPerSecond = 6,
                  .release = 0.05f},
                 kRate),
          0, 1.0f);
    return m.Finish(0.7f);
}

Pcm Fall() {
    Mixer m(1.0f, 1);
    // A one-second triangle sweep falling from 900 to 110 Hz, with vibrato on top.
    m.Add(Render({.wave = Wave::Triangle,
                  .seconds = 1.0f,
                  .startHz = 900,
                  .endHz = 110,
                  .attack = 0.01f,
                  .decayPerSecond = 1.5f,
                  .release = 0.2f,
                  .vibratoHz = 9,
                  .vibratoDepth = 0.04f},
                 kRate),
          0, 1.0f);
    // This layer runs exactly an octave below the triangle (450→55 against 900→110) at a quarter
    // of the level.
    m.Add(Render({.wave = Wave::Square,
                  .seconds = 1.0f,
                  .startHz = 450,
                  .endHz = 55,
                  .duty = 0.5f,
                  .decayPerSecond = 2.5f,
                  .release = 0.2f},
                 kRate),
          0, 0.25f);
    return m.Finish(0.7f);
}

Pcm GetStar() {
    Mixer m(0.5f, 1);
    const int notes[] = {83, 88, 95};  // B5, E6, B6: a bright rising chime
    for (int i = 0; i < 3; ++i) {
        // Each note enters 0.05 s after the previous one, so the three overlap into a rolled
        // chord.
        m.Add(Render({.wave = Wave::Sine,
                      .seconds = 0.4f,
                      .startHz = NoteHz(notes[i]),
                      .attack = 0.002f,
                      .decayPerSecond = 9,
                      .release = 0.05f},
                     kRate),
              i * 0.05f, 1.0f);
        // A quieter, shorter square one octave up (+12) doubles each chime note.
        m.Add(Render({.wave = Wave::Square,
                      .seconds = 0.2f,
                      .startHz = NoteHz(notes[i] + 12),
                      .duty = 0.125f,
                      .decayPerSecond = 18,
                      .release = 0.05f},
                     kRate),
              i * 0.05f, 0.15f);
    }
    return m.Finish(0.7f);
}

Pcm Blowup() {
    Mixer m(1.3f, 1);
    // The crash is noise low-passed at 1200 Hz. It uses a different seed from the debris so the
    // two layers do not share a noise sequence.
    std::vector<float> crash = Render(
        {.wave = Wave::Noise, .seconds = 1.3f, .attack = 0.002f, .decayPerSecond = 3.2f, .release = 0.2f, .seed = 5},
        kRate);
    LowPass(crash, 1200, kRate);
    m.Add(crash, 0, 1.0f);
    // A sine thud falling from 120 to 30 Hz under the crash.
    m.Add(Render({.wave = Wave::Sine,
                  .seconds = 0.9f,
                  .startHz = 120,
                  .endHz = 30,
                  .attack = 0.002f,
                  .decayPerSecond = 4,
                  .release = 0.2f},
                 kRate),
          0, 0.8f);
    std::vector<float> debris =
        Render({.wave = Wave::Noise, .seconds = 0.6f, .attack = 0.05f, .decayPerSecond = 5, .release = 0.2f, .seed = 9},
               kRate);
    LowPass(debris, 400, kRate);
    // The debris is darker noise (400 Hz cutoff) that enters at 0.35 s and lasts 0.6 s, so it ends
    // at 0.95 s, inside the 1.3 s mix.
    m.Add(debris, 0.35f, 1.2f);
    return m.Finish(0.8f);
}

Pcm BouncePad() {
    Mixer m(0.5f, 1);
    // A sine sweeping from 150 to 700 Hz, with fast 22 Hz vibrato for the spring.
    m.Add(Render({.wave = Wave::Sine,
                  .seconds = 0.45f,
                  .startHz = 150,
                  .endHz = 700,
                  .attack = 0.003f,
                  .decayPerSecond = 5,
                  .release = 0.08f,
                  .vibratoHz = 22,
                  .vibratoDepth = 0.12f},
                 kRate),
          0, 1.0f);
    // A quiet square doubles the sine exactly an octave up (300→1400 against 150→700).
    m.Add(Render({.wave = Wave::Square,
                  .seconds = 0.3f,
                  .startHz = 300,
                  .endHz = 1400,
                  .duty = 0.5f,
                  .decayPerSecond = 10,
                  .release = 0.05f},
                 kRate),
          0, 0.15f);
    return m.Finish(0.7f);
}

Pcm TurboPlatform() {
    Mixer m(0.6f, 1);
    // A saw sweep rising sixfold, from 110 to 660 Hz.
    m.Add(Render({.wave = Wave::Saw,
                  .seconds = 0.55f,
                  .startHz = 110,
                  .endHz = 660,
                  .attack = 0.02f,
                  .decayPerSecond = 2,
                  .release = 0.12f},
                 kRate),
          0, 0.6f);
    std::vector<float> whoosh = Render(
        {.wave = Wave::Noise, .seconds = 0.55f, .attack = 0.15f, .decayPerSecond = 2, .release = 0.2f, .seed = 3},
        kRate);
    // The noise is high-passed at 1500 Hz; its slow 0.15 s attack makes it swell in under the
    // sweep.
    HighPass(whoosh, 1500, kRate);
    m.Add(whoosh, 0, 0.8f);
    return m.Finish(0.7f);
}

Pcm Rollover() {
    Mixer m(0.06f, 1);
    // A single 50 ms square blip at 1320 Hz inside a 60 ms mix.
    m.Add(Render({.wave = Wave::Square,
                  .seconds = 0.05f,
                  .startHz = 1320,
                  .duty = 0.25f,
                  .attack = 0.001f,
                  .decayPerSecond = 40,
                  .release = 0.01f},
                 kRate),
          0, 1.0f);
    return m.Finish(0.5f);
}

Pcm Transit() {
    Mixer m(0.3f, 1);
    m.Add(
        Render({.wave = Wave::Triangle, .seconds = 0.12f, .startHz = NoteHz(76), .decayPerSecond = 8, .release = 0.02f},
               kRate),
        0, 1.0f);
    // The second note (MIDI 83) starts at 0.09 s, 0.03 s before the 0.12 s first note (MIDI 76)
    // ends, so the two tie together.
    m.Add(
        Render({.wave = Wave::Triangle, .seconds = 0.18f, .startHz = NoteHz(83), .decayPerSecond = 8, .release = 0.05f},
               kRate),
        0.09f, 1.0f);
    return m.Finish(0.6f);
}

// ---- Music ------------------------------------------------------------------------------

struct Note {
    int pitch;  // MIDI note; kRest for silence
    // Length in eighth notes; Melody turns it into seconds using eighth_.
    int eighths;
};
// Melody never renders this pitch; a rest only moves time forward.
constexpr int kRest = -1;

// Chord of each bar of the four-bar progression: A minor, F, C, G.
constexpr int kRoots[4] = {45, 41, 48, 43};
// Triads as MIDI numbers. Backing plays them an octave higher (+12) as the arpeggio.
constexpr int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};

// Each phrase adds up to 32 eighths: four bars of 8, one bar per chord in kRoots order. A phrase
// with a different total would drift out of step with the backing.
const std::vector<Note> kPhraseA = {
    {69, 2}, {72, 2}, {76, 2}, {74, 1},    {72, 1},  // Am
    {77, 3}, {76, 1}, {72, 2}, {69, 2},              // F
    {67, 2}, {72, 2}, {76, 2}, {79, 2},              // C
    {74, 3}, {71, 1}, {67, 2}, {kRest, 2},           // G
};
const std::vector<Note> kPhraseB = {
    {76, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2},  // Am
    {77, 2}, {81, 2}, {84, 3}, {81, 1},                    // F
    {79, 2}, {76, 2}, {72, 1}, {74, 1}, {76, 2},           // C
    {74, 2}, {71, 2}, {74, 2}, {79, 2},                    // G
};
// The closing rest fills the last bar, so the melody is silent when the loop wraps back to the
// start.
const std::vector<Note> kPhraseEnd = {
    {69, 2}, {72, 2},    {76, 2}, {74, 1}, {72, 1},  // Am
    {77, 3}, {76, 1},    {72, 2}, {69, 2},           // F
    {67, 2}, {72, 2},    {76, 2}, {74, 2},           // C
    {71, 4}, {kRest, 4},                             // G, then back to the start
};

class Song {
public:
    // A beat is 60 / bpm seconds and an eighth is half of that, 30 / bpm. At 120 bpm an eighth is
    // 0.25 s, a bar of 8 eighths is 2 s, and the mixer covers exactly bars * bar_ seconds.
    Song(float bpm, int bars) : eighth_(30.0f / bpm), bar_(8 * eighth_), mixer_(bars * bar_, 2) {}

    float Bar() const { return bar_; }
    float Eighth() const { return eighth_; }
    // Gives callers the mixer so they can add parts beyond Melody and Backing and call Finish.
    Mixer& Mix() { return mixer_; }

    void Melody(const std::vector<Note>& notes, float start) {
        float t = start;
        for (const Note& n : notes) {
            // Each note sounds for 95% of its slot, so repeated pitches stay separate, such as the
            // two 76s that open kPhraseB.
            const float length = n.eighths * eighth_;
            if (n.pitch != kRest)
                mixer_.Add(Render({.wave = Wave::Square,
                                   .seconds = length * 0.95f,
                                   .startHz = NoteHz(n.pitch),
                                   .duty = 0.5f,
                                   .attack = 0.01f,
                                   .decayPerSecond = 1.2f,
                                   .release = 0.04f,
                                   .vibratoHz = 5.5f,
                                   .vibratoDepth = 0.006f},
                                  kRate),
                           t, 0.22f, 0.0f);
            // Time advances for rests as well, which keeps the later notes in place.
            t += length;
        }
    }

    // Bass, arpeggio and drums of one bar of chord c.
    void Backing(int c, float start, bool snare) {
        for (int e = 0; e < 8; ++e) {
            // The bass plays the root on every eighth and jumps an octave on eighths 2 and 6; for
            // A minor this gives 45 45 57 45 45 45 57 45.
            const int pitch = kRoots[c] + (e % 4 == 2 ? 12 : 0);
            mixer_.Add(Render({.wave = Wave::Triangle,
                               .seconds = eighth_ * 0.9f,
                               .startHz = NoteHz(pitch),
                               .decayPerSecond = 3,
                               .release = 0.03f},
                              kRate),
                       start + e * eighth_, 0.5f, -0.1f);
        }
        // Sixteen sixteenth notes cycle through the three chord tones. Since 16 is not a multiple
        // of 3, the cycle does not restart on each beat; it ends on the first tone at s = 15.
        for (int s = 0; s < 16; ++s) {
            const int pitch = kChords[c][s % 3] + 12;
            mixer_.Add(Render({.wave = Wave::Square,
                               .seconds = eighth_ * 0.45f,
                               .startHz = NoteHz(pitch),
                               .duty = 0.25f,
                               .decayPerSecond = 12,
                               .release = 0.02f},
                              kRate),
                       start + s * eighth_ / 2, 0.06f, -0.5f);
        }
        // Beats fall two eighths apart. The kick plays on beats 0 and 2; the snare plays on beats
        // 1 and 3, and only when snare is set.
        for (int beat = 0; beat < 4; ++beat) {
            const float t = start + beat * 2 * eighth_;
            if (beat % 2 == 0) mixer_.Add(Kick(), t, 0.6f);
            if (snare && beat % 2 == 1) mixer_.Add(Snare(), t, 0.35f, 0.1f);
        }
        // A hi-hat plays on every eighth, with the even eighths louder; e picks a separate noise
        // seed for each of the eight.
        for (int e = 0; e < 8; ++e) mixer_.Add(HiHat(e), start + e * eighth_, e % 2 ? 0.08f : 0.12f, 0.4f);
    }

private:
    static std::vector<float> Kick() {
        // The kick is a fast sine drop from 160 to 45 Hz with a steep decay.
        return Render({.wave = Wave::Sine,
                       .seconds = 0.18f,
                       .startHz = 160,
                       .endHz = 45,
                       .attack = 0.001f,
                       .decayPerSecond = 14,
                       .release = 0.03f},
                      kRate);
    }
    static std::vector<float> Snare() {
        std::vector<float> s = Render({.wave = Wave::Noise,
                                       .seconds = 0.16f,
                                       .attack = 0.001f,
                                       .decayPerSecond = 22,
                                       .release = 0.03f,
                                       .seed = 11},
                                      kRate);
        // Noise low-passed at 5 kHz, plus a short falling triangle body mixed in at 0.6.
        LowPass(s, 5000, kRate);
        std::vector<float> body = Render(
            {.wave = Wave::Triangle, .seconds = 0.1f, .startHz = 190, .endHz = 140, .decayPerSecond = 30}, kRate);
        // This loop writes into s by body's indices, so body must not yield more samples than s;
        // keep its 0.1 s length below the noise's 0.16 s.
        for (size_t i = 0; i < body.size(); ++i) s[i] += 0.6f * body[i];
        return s;
    }
    static std::vector<float> HiHat(int n) {
        std::vector<float> h = Render({.wave = Wave::Noise,
                                       .seconds = 0.05f,
                                       .attack = 0.001f,
                                       .decayPerSecond = 60,
                                       .release = 0.01f,
                                       .seed = static_cast<uint32_t>(21 + n)},
                                      kRate);
        HighPass(h, 6000, kRate);
        return h;
    }

    // The declaration order matters: the constructor computes bar_ from eighth_ and mixer_ from
    // bar_, and members are initialised in the order they are declared here.
    float eighth_, bar_;
    Mixer mixer_;
};

// Sixteen bars at 120 beats a minute, 32 seconds, that loop seamlessly: an opening of
// backing alone, then the tune, an answer to it, and the tune again leading back to the start.
Pcm GameMusic() {
    Song song(120, 16);
    // Chords cycle every four bars. The snare joins at bar 4, when the tune starts, so bars 0–3
    // form the backing-only opening.
    for (int bar = 0; bar < 16; ++bar) song.Backing(bar % 4, bar * song.Bar(), bar >= 4);
    // The three phrases fill bars 4–7, 8–11 and 12–15, which ends the tune exactly at the 32 s
    // mark.
    song.Melody(kPhraseA, 4 * song.Bar());
    song.Melody(kPhraseB, 8 * song.Bar());
    song.Melody(kPhraseEnd, 12 * song.Bar());
    // Only this track passes true to Finish; it is the one that loops.
    return song.Mix().Finish(0.8f, true);
}

// A short fanfare: a rising run, a held high note over a C major chord.
Pcm WinMusic() {
    // At 150 bpm an eighth is 0.2 s, a bar 1.6 s, and three bars 4.8 s.
    Song song(150, 3);
    const float e = song.Eighth();
    // The run totals 16 eighths, or 3.2 s; the held 88 occupies eighths 10 to 15.
    song.Melody({{67, 1}, {72, 1}, {76, 1}, {79, 1}, {84, 3}, {81, 1}, {84, 1}, {86, 1}, {88, 6}}, 0);
    // The chord, the bass and the cymbal all enter together with the held top note, at 2.0 s.
    const float chordAt = 10 * e;
    for (int pitch : {60, 64, 67, 72})
        song.Mix().Add(Render({.wave = Wave::Square,
                               .seconds = 6 * e + 0.6f,
                               .startHz = NoteHz(pitch),
                               .duty = 0.25f,
                               .attack = 0.02f,
                               .decayPerSecond = 0.8f,
                               .release = 0.5f},
                              kRate),
                       chordAt, 0.07f, pitch % 2 ? -0.4f : 0.4f);
    song.Mix().Add(Render({.wave = Wave::Triangle,
                           .seconds = 6 * e + 0.6f,
                           .startHz = NoteHz(36),
                           .decayPerSecond = 0.8f,
                           .release = 0.5f},
                          kRate),
                   chordAt, 0.5f);
    std::vector<float> cymbal = Render(
        {.wave = Wave::Noise, .seconds = 1.5f, .attack = 0.002f, .decayPerSecond = 3, .release = 0.3f, .seed = 17},
        kRate);
    // The cymbal is high-passed at 4 kHz and ends at 3.5 s.
    HighPass(cymbal, 4000, kRate);
    song.Mix().Add(cymbal, chordAt, 0.3f);
    return song.Mix().Finish(0.8f);
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the output folder, is required; any other count prints usage and exits
    // with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // Any std::exception from rendering or writing stops the run with exit code 1; files written
    // before the failure remain on disk.
    try {
        WriteWav(Jump(), out + "/sfx/Jump.wav");
        WriteWav(Fall(), out + "/sfx/fall.wav");
        WriteWav(GetStar(), out + "/sfx/getstar.wav");
        WriteWav(Blowup(), out + "/sfx/blowup.wav");
        WriteWav(BouncePad(), out + "/sfx/bouncepad.wav");
        WriteWav(TurboPlatform(), out + "/sfx/turboplatform.wav");
        WriteWav(Rollover(), out + "/sfx/rollover.wav");
        WriteWav(Transit(), out + "/sfx/transit.wav");
        WriteOgg(GameMusic(), out + "/music/track01.ogg");
        WriteOgg(WinMusic(), out + "/music/winlevel.ogg");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
