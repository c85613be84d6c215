/*
 * Renders two short pieces from scores held as tables of bars. Perform lays the bars end to end,
 * PlayBar turns each chord and tune into notes for bass, strings, harp and soloist, and Play adds
 * each note to the shared recording as a sum of decaying sines. Reverberation and levelling come
 * last, over the whole recording. The closing turn is played before the loop and again at its end,
 * so a jump back to the loop's start meets the same ringing sound.
 */
#include "content/bake/sound/music.h"

#include "content/bake/kit/noise.h"

#include <array>
#include <complex>

namespace {

// A sine within a note: its frequency as a multiple of the note's, and its loudness beside the
// other partials.
struct TPartial {
    float ratio, level;
    float ringing; ///< its share of the instrument's decay time
};

struct TInstrument {
    float attack, decay, release; ///< seconds
    float chorus;                 ///< how far two strings of one note are out of tune with each other
    std::vector<TPartial> partials;
};

const TInstrument kHarp = {
    0.005f,
    1.3f,
    1,
    0.0003f,
    {{1, 1, 1}, {2, 0.36f, 0.55f}, {3, 0.14f, 0.3f}, {4.005f, 0.05f, 0.18f}, {5.01f, 0.025f, 0.1f}}};
const TInstrument kPiano = {
    0.008f,
    1.9f,
    0.8f,
    0.0005f,
    {{1, 1, 1}, {2.001f, 0.3f, 0.6f}, {3.004f, 0.12f, 0.35f}, {4.01f, 0.04f, 0.2f}, {6.03f, 0.012f, 0.1f}}};
const TInstrument kChimes = {
    0.004f, 1.5f, 1.5f, 0.0006f, {{1, 1, 1}, {4, 0.12f, 0.2f}, {9.2f, 0.025f, 0.05f}}};
// With a decay of 30 seconds the strings hardly fade within a bar; the slow attack and release
// shape them instead.
const TInstrument kStrings = {
    1.7f, 30, 2.2f, 0.0022f, {{1, 1, 1}, {2, 0.42f, 1}, {3, 0.2f, 1}, {4, 0.08f, 1}, {5, 0.035f, 1}}};
const TInstrument kBass = {0.06f, 2.6f, 0.8f, 0, {{1, 1, 1}, {2, 0.4f, 0.7f}, {3, 0.08f, 0.5f}}};

constexpr int kBeats = 6; ///< to the bar

// Pitches are MIDI note numbers, written in D.
struct TChord {
    int bass;
    // From low to high. The strings take the first three, and the harp's figure counts them from
    // 1.
    std::array<int, 4> voices;
};
constexpr TChord kD = {38, {57, 62, 64, 66}}, kAOverCSharp = {37, {57, 59, 64, 69}},
                 kBMinor = {35, {54, 57, 62, 66}}, kG = {43, {59, 62, 66, 69}},
                 kDOverFSharp = {42, {57, 62, 66, 69}}, kEMinor = {40, {55, 59, 62, 66}},
                 kASuspended = {45, {52, 59, 62, 64}}, kA = {45, {52, 57, 61, 64}},
                 kFSharpMinor = {42, {57, 61, 64, 69}};

struct TBar {
    TChord chord;
    std::array<int, kBeats> tune = {}; ///< the note that starts on each beat, or 0
};

struct TScore {
    float beat; ///< seconds
    int transposition;
    // A reference, so the instrument has to outlive the score; the ones used here are constants of
    // this file.
    const TInstrument& soloist;
    std::array<int, kBeats> figure; ///< the harp's voice on each beat: 0 for the bass's octave, -1 for a rest
    std::vector<TBar> opening, loop;
    /// Ends both the opening and the loop, and is long enough for all before it to die away, so that the same
    /// sound rings on into the loop's start either way.
    std::vector<TBar> turn;
};

struct TNote {
    int pitch;
    // The length leaves out the release, which Play adds on top.
    float length, level, place;
};

void Play(TRecording& recording, size_t start, const TInstrument& instrument, const TNote& note)
{
    // Note 69 is 440 Hz, and 12 more double it.
    const double hertz = 440 * std::exp2((note.pitch - 69) / 12.0);
    TRecording sound(FramesIn(note.length + instrument.release));
    for (const TPartial& partial : instrument.partials) {
        for (const float string : {-1.0f, 1.0f}) {
            // Detunes the two strings in opposite directions. At 440 Hz the strings' chorus of
            // 0.0022 puts them about 1.9 Hz apart, heard as a slow beating.
            const double turn =
                2 * double(kPi) * hertz * partial.ratio * (1 + string * instrument.chorus) / kRate;
            // One multiplication by this turns the phase by a frame and shrinks it, falling to 1/e
            // after the partial's decay time: 0.715 s for the harp's second. Doubles keep the
            // error small over many thousands of products.
            const std::complex<double> step =
                std::polar(std::exp(-1.0 / (instrument.decay * partial.ringing * kRate)), turn);
            const Vec2 gain =
                Pan(note.place + 0.3f * string) * (note.level * partial.level * (1 + 0.35f * string));
            // Starts with an imaginary part of zero, so the sine sets in without a jump.
            std::complex<double> phase = 1;
            for (Vec2& frame : sound)
                frame = frame + gain * float((phase *= step).imag());
        }
    }
    // Adds to what is there, so notes may overlap and ring into later bars. Whatever runs past the
    // end of the recording is dropped.
    for (size_t i = 0; i < sound.size() && start + i < recording.size(); ++i) {
        const float time = float(i) / kRate;
        const float envelope = SmoothStep(0, instrument.attack, time) *
                               SmoothStep(note.length + instrument.release, note.length, time);
        recording[start + i] = recording[start + i] + sound[i] * envelope;
    }
}

void PlayBar(TRecording& recording, size_t start, const TScore& score, const TBar& bar)
{
    const float length = score.beat * kBeats;
    // The player's unevenness depends on the bar alone: a bar sounds the same wherever it stands.
    TDice hand(bar.chord.bass + bar.tune[0]);
    const auto play = [&](int beat, const TInstrument& instrument, TNote note) {
        note.pitch += score.transposition;
        note.level *= hand.Between(0.85f, 1.1f);
        // Up to 22 ms late and never early, so no note starts before its bar.
        Play(recording, start + FramesIn(score.beat * float(beat) + hand.Between(0, 0.022f)), instrument,
             note);
    };
    play(0, kBass, {bar.chord.bass, length, 0.19f, 0});
    // They let go 0.4 s before the bar ends, and their release overlaps the slow attack of the
    // next chord.
    for (size_t voice = 0; voice < 3; ++voice)
        play(0, kStrings, {bar.chord.voices[voice], length - 0.4f, 0.05f, 0.5f * float(voice) - 0.5f});
    for (int beat = 0; beat < kBeats; ++beat) {
        const float rest = length - score.beat * float(beat);
        // 0 plays an octave above the bass, 1 to 4 pick a voice, and -1 is skipped. Harp notes
        // last to the bar's end, with an accent on the first and fourth beats.
        if (const int voice = score.figure[size_t(beat)]; voice >= 0) {
            const int pitch = voice == 0 ? bar.chord.bass + 12 : bar.chord.voices[size_t(voice - 1)];
            play(beat, kHarp, {pitch, rest, beat % 3 ? 0.17f : 0.22f, 0.15f * float(voice) - 0.5f});
        }
        if (const int pitch = bar.tune[size_t(beat)]) {
            int next = beat + 1;
            // A tune note lasts until the next one or the bar's end, and is not tied across bars.
            // In {78, 0, 0, 0, 76, 74} the first lasts four beats.
            while (next < kBeats && !bar.tune[size_t(next)])
                ++next;
            play(beat, score.soloist, {pitch, score.beat * float(next - beat), 0.34f, 0.2f});
        }
    }
}

TPiece Perform(const TScore& score)
{
    std::vector<const TBar*> bars;
    // The loop begins after the first turn, so the opening part is opening and turn, and the
    // looped part is loop and turn.
    for (const std::vector<TBar>* part : {&score.opening, &score.turn, &score.loop, &score.turn})
        for (const TBar& bar : *part)
            bars.push_back(&bar);
    // Rounded to frames once, so that all bars are equally long and the loop is a whole number of
    // them.
    const size_t barFrames = FramesIn(score.beat * kBeats);
    // The evening piece has 2 + 2 + 22 + 2 = 28 bars of 3.48 s, and its loop starts after 4 bars,
    // at 13.92 s.
    TPiece piece = {TRecording(bars.size() * barFrames),
                    (score.opening.size() + score.turn.size()) * barFrames};
    for (size_t i = 0; i < bars.size(); ++i)
        PlayBar(piece.recording, i * barFrames, score, *bars[i]);
    // Done on the whole and before any split: the first turn's echo carries into the loop's start,
    // and one gain for both parts keeps the level even across the join.
    Reverberate(piece.recording, 3.6f, 0.42f);
    NormalizeTo(piece.recording, 0.7f);
    return piece;
}

} // namespace

TPiece EveningMusic()
{
    return Perform({
        .beat = 0.58f,
        .transposition = 0,
        .soloist = kPiano,
        .figure = {0, 1, 2, 4, 3, 2},
        .opening = {{kD, {0, 0, 0, 81}}, {kG, {78}}},
        .loop = {{kD, {78, 0, 0, 0, 76, 74}},
                 {kAOverCSharp, {76, 0, 0, 69}},
                 {kBMinor, {74, 0, 0, 0, 73, 74}},
                 {kG, {71}},
                 {kDOverFSharp, {69, 0, 74, 78, 0, 81}},
                 {kEMinor, {79, 0, 0, 78, 0, 74}},
                 {kASuspended, {76}},
                 {kA, {0, 0, 0, 69, 73, 76}},
                 {kD, {78, 0, 0, 0, 76, 74}},
                 {kFSharpMinor, {76, 0, 0, 81}},
                 {kG, {83, 0, 0, 0, 81, 78}},
                 {kDOverFSharp, {81}},
                 {kEMinor, {79, 0, 78, 76, 0, 71}},
                 {kASuspended, {74, 0, 0, 76}},
                 {kD, {74}},
                 {kDOverFSharp},
                 {kG, {0, 0, 83, 86, 0, 83}},
                 {kA, {85, 0, 0, 81}},
                 {kFSharpMinor, {0, 0, 81, 85, 0, 81}},
                 {kBMinor, {83, 0, 0, 78}},
                 {kG, {79, 0, 78, 74}},
                 {kDOverFSharp, {69}}},
        .turn = {{kEMinor}, {kASuspended}},
    });
}

TPiece NightMusic()
{
    // Three semitones up turns the written D into F. With no opening, the recording starts with
    // the turn alone, which gives the loop's start its ringing; the loop is 12 bars of 4.32 s.
    return Perform({
        .beat = 0.72f,
        .transposition = 3,
        .soloist = kChimes,
        .figure = {0, -1, 2, 3, -1, 1},
        .opening = {},
        .loop = {{kD, {81, 0, 0, 78, 76}},
                 {kG, {78, 0, 0, 0, 74}},
                 {kD, {76, 78, 0, 69}},
                 {kG, {71}},
                 {kBMinor, {74, 0, 76, 78}},
                 {kFSharpMinor, {81, 0, 0, 76}},
                 {kG, {83, 0, 81, 78, 0, 74}},
                 {kASuspended, {76}},
                 {kBMinor, {0, 78, 76, 74}},
                 {kDOverFSharp, {69, 0, 0, 74}}},
        .turn = {{kG}, {kASuspended}},
    });
}
