/*
 * Builds three sounds from noise and sine waves: two seamless loops and one gull call with an
 * echo. Waves makes a loop by running its filters through the same noise twice, and AddCricket and
 * AddCry write into a recording that must already be long enough for them. The order of the
 * closing steps matters: NightShore sets the level of its waves before it adds the crickets, whose
 * loudness so stays independent of the waves' peak, while GullCall sets the level last, echo
 * included.
 */
#include "content/bake/sound/nature.h"

#include "content/bake/kit/noise.h"

namespace {

/// `waves` of them, at uneven times and places. `brightness` is the highest pitch of their noise in hertz.
TRecording Waves(float seconds, int waves, float brightness)
{
    TRecording recording(FramesIn(seconds));
    for (float Vec2::*channel : {&Vec2::x, &Vec2::y}) {
        const int side = channel == &Vec2::y;
        TSmoother hiss[2], rumble[2], floor;
        // Twice round, so that the filters enter the loop as they leave it.
        for (size_t step = 0; step < 2 * recording.size(); ++step) {
            const size_t frame = step % recording.size();
            float roar = 0, wash = 0;
            for (int wave = 0; wave < waves; ++wave) {
                const float crest = (float(wave) + 0.35f * Hash(wave)) / float(waves) +
                                    0.012f * float(side) * (Hash(wave, 1) - 0.5f);
                // The remainder measures to the nearest repeat of the crest, so a wave near the
                // loop's end also sounds at its start. An age of 1 is the mean gap between waves:
                // 26 / 4 = 6.5 seconds in Surf.
                const float age =
                    std::remainder(float(frame) / float(recording.size()) - crest, 1.0f) * float(waves);
                const float strength = 0.6f + 0.4f * Hash(wave, 2);
                // The roar peaks at the crest and is gone by 0.8; the wash starts just before the
                // crest and lingers to 1.2, into the next wave.
                roar += strength * SmoothStep(-0.4f, 0, age) * Square(SmoothStep(0.8f, 0, age));
                wash += strength * SmoothStep(-0.06f, 0.1f, age) * Square(SmoothStep(1.2f, 0, age));
            }
            const float noise = Hash(int(frame), side, 5) - 0.5f;
            const float pitch = brightness * (0.16f + 0.84f * wash), depth = 180 + 420 * roar;
            const float sound = hiss[1].Step(hiss[0].Step(noise, pitch), 2 * pitch) * (0.1f + 0.5f * wash) +
                                rumble[1].Step(rumble[0].Step(noise, depth), depth) * (0.7f + 2 * roar);
            // Subtracting what lies below about 45 Hz removes slow drift, which would waste
            // headroom.
            recording[frame].*channel = sound - floor.Step(sound, 45);
        }
    }
    return recording;
}

void AddCricket(TRecording& recording, float hertz, int chirps, float place)
{
    // Even spacing carries over the seam: 576000 frames / 37 chirps gives 15567, with only 21
    // frames left over.
    const size_t period = recording.size() / size_t(chirps), length = FramesIn(0.13f);
    for (int chirp = 0; chirp < chirps; ++chirp) {
        const float level = 0.03f * SmoothStep(-0.3f, 0.3f, Noise(Vec2{float(chirp) * 0.13f, place}));
        for (size_t i = 0; i < length; ++i) {
            // Four pulses to a chirp, silent at both ends, so that none clicks.
            const float pulses = Square(std::sin(4 * kPi * float(i) / float(length)));
            Vec2& frame = recording[size_t(chirp) * period + i];
            frame = frame + Pan(place) * (level * pulses * std::sin(2 * kPi * hertz * float(i) / kRate));
        }
    }
}

/// The voice leaps up, holds, and sinks; it is harsh, with a throat that rings near 3 kHz.
void AddCry(TRecording& recording, float start, float seconds, float hertz, float level)
{
    // The phase is summed step by step because the pitch moves. Dropping whole turns is harmless,
    // as the harmonics are whole multiples.
    float phase = 0;
    for (size_t i = 0; i < FramesIn(seconds); ++i) {
        const float time = float(i) / kRate, t = time / seconds;
        const float pitch =
            hertz * (0.68f + 0.36f * SmoothStep(0, 0.16f, t) - 0.34f * SmoothStep(0.3f, 1.1f, t) +
                     0.012f * Noise(Vec2{time * 90, start}));
        phase = Fraction(phase + pitch / kRate);
        float voice = 0;
        for (const float harmonic : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
            voice += std::sin(2 * kPi * phase * harmonic) *
                     (0.4f / harmonic + Bell(pitch * harmonic - 2900, 1100));
        const float rasp = 1 + 0.45f * Noise(Vec2{time * 260, 0.5f});
        const float sample = voice * rasp * level * SmoothStep(0, 0.1f, t) * SmoothStep(1, 0.55f, t);
        // This replaces what was there, so cries must not overlap.
        recording[FramesIn(start) + i] = {sample, sample};
    }
}

} // namespace

TRecording Surf()
{
    TRecording surf = Waves(26, 4, 3200);
    NormalizeTo(surf, 0.6f);
    return surf;
}

TRecording NightShore()
{
    TRecording shore = Waves(18, 5, 1500);
    NormalizeTo(shore, 0.3f);
    AddCricket(shore, 4300, 37, -0.6f);
    AddCricket(shore, 3850, 29, 0.7f);
    return shore;
}

TRecording GullCall(float hertz, int yelps)
{
    constexpr float kLongCry = 0.55f, kYelpInterval = 0.3f, kEcho = 0.9f;
    // The last yelp ends 1.13 seconds before the end, which leaves room for the 1.1 seconds of
    // echo.
    TRecording call(FramesIn(kLongCry + kYelpInterval * float(yelps + 1) + kEcho));
    AddCry(call, 0, kLongCry, hertz, 1);
    for (int i = 0; i < yelps; ++i)
        AddCry(call, kLongCry + 0.17f + kYelpInterval * float(i), 0.2f, hertz * (1.02f - 0.025f * float(i)),
               0.8f - 0.09f * float(i));
    Reverberate(call, 1.1f, 0.25f);
    NormalizeTo(call, 0.5f);
    return call;
}
