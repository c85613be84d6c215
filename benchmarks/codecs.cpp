// The portable code that has a speed to keep: unpacking and mixing.
#include "audio/mixer/mixer.h"
#include "benchmarks/report.h"
#include "engine/formats/rar_archive.h"
#include "tests/support/paths.h"
#include "tests/support/sound/wav.h"

#include <unarr.h>

namespace {

// Members that fail to unpack add nothing, so the total also serves to compare the two unpackers.
size_t UnpackWithOurs(ByteView file)
{
    size_t total = 0;
    const TRarArchive archive(file);
    for (const TRarMember& member : archive.Members())
        if (const std::optional<Bytes> contents = archive.Extract(member.name))
            total += contents->size();
    return total;
}

size_t UnpackWithLibunarr(ByteView file)
{
    size_t total = 0;
    ar_stream* stream = ar_open_memory(file.data(), file.size());
    ar_archive* archive = ar_open_rar_archive(stream);
    // An archive that cannot be opened leaves the total at 0.
    while (archive && ar_parse_entry(archive)) {
        Bytes contents(ar_entry_get_size(archive));
        if (ar_entry_uncompress(archive, contents.data(), contents.size()))
            total += contents.size();
    }
    ar_close_archive(archive);
    ar_close(stream);
    return total;
}

void MeasureUnpacking(TReport& report)
{
    const char* figure = "RAR 2.0 unpacking, times as fast as libunarr";
    const std::optional<Bytes> file = ReadFileBytes(SamplePath("rar/test_v2.rar"));
    if (!file) {
        std::printf("skip  %s: there are no sample archives\n", figure);
        return;
    }
    const size_t size = UnpackWithOurs(*file);
    // Without this check, an unpacker that gave up early would pass for a fast one. Only the total
    // sizes are compared, not the contents.
    if (size == 0 || size != UnpackWithLibunarr(*file))
        return report.Unmeasured(figure, "the two do not unpack the same");
    const double ours = TypicalSecondsOf(501, [&] { UnpackWithOurs(*file); });
    const double theirs = TypicalSecondsOf(501, [&] { UnpackWithLibunarr(*file); });
    // Their time is divided by ours, so above 1 means ours is faster: 30 ms against 20 ms gives
    // exactly the 1.5 required. The MB/s count unpacked bytes.
    report.AtLeast(figure, theirs / ours, 1.5, Format("%.0f MB/s", double(size) / ours / 1e6));
}

void MeasureMixing(TReport& report)
{
    constexpr int kRate = 44100;
    TMixer mixer(kRate);
    for (int i = 0; i < 16; ++i) {
        // The rates run from 22050 to 37050, so none equals the mixer's 44100. Looping keeps all
        // 16 voices sounding through the repeated runs, which together mix far more than one pass
        // of each sample.
        const Bytes wav = MakeWav(std::vector<int16_t>(kRate, 1000), 22050 + 1000 * i); // all need resampling
        mixer.WithVoice(mixer.Add(VoiceKind::Sample, DecodeWhole(wav), BASS_SAMPLE_LOOP),
                        [](TVoice& voice) { voice.Play(true); });
    }
    std::vector<int16_t> oneSecond(2 * kRate);
    // Each run mixes one second of interleaved stereo, so the inverse of its time is the multiple
    // of real time: 10 ms gives 100, the least allowed.
    report.AtLeast("Mixing 16 voices, times real time",
                   1 / TypicalSecondsOf(21, [&] { mixer.Mix(oneSecond); }), 100);
}

} // namespace

int main()
{
    TReport report;
    MeasureUnpacking(report);
    MeasureMixing(report);
    return report.ExitCode();
}
