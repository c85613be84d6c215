// The entry points of the fuzzers. Each reads the input, and checks what users of the result rely on.
#include "audio/mixer/decoder.h"
#include "engine/formats/bmp.h"
#include "engine/formats/byte_reader.h"
#include "engine/formats/clip_file.h"
#include "engine/formats/effect_file.h"
#include "engine/formats/emd_file.h"
#include "engine/formats/frame_list.h"
#include "engine/formats/icon_file.h"
#include "engine/formats/layout_text.h"
#include "engine/formats/rar_archive.h"
#include "engine/formats/rar_unpacker.h"

#include <array>
#include <cstdlib>

namespace {

// Aborts because a crash is what a fuzzer records as a finding; unlike assert, the check also
// stays in builds with NDEBUG.
void Require(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

// Declares the reader, wraps it in a function with the signature of a libFuzzer entry point, and
// ends with the head of the definition, so that the braces after the macro become its body:
// FUZZ_READER(bmp) gives Read_bmp and fuzz_bmp. C linkage keeps the exported name plain. The body
// may return early at any point, as the wrapper returns 0 itself.
#define FUZZ_READER(name)                                                                                    \
    static void Read_##name(ByteView input);                                                                 \
    extern "C" int fuzz_##name(const uint8_t* data, size_t size)                                             \
    {                                                                                                        \
        Read_##name({data, size});                                                                           \
        return 0;                                                                                            \
    }                                                                                                        \
    static void Read_##name(ByteView input)

FUZZ_READER(rar)
{
    const TRarArchive archive(input);
    for (const TRarMember& member : archive.Members())
        archive.Extract(member.name);
}

// The headers' checksums keep most mutations away from the decompressor, so it is also fed directly: a solid
// run of members, each after its packed and its unpacked size.
FUZZ_READER(rar_stream)
{
    // One unpacker serves the whole input, because in a solid run a member may refer back to the
    // data of those before it.
    const auto unpacker = std::make_unique<TRarUnpacker>();
    size_t size = 0;
    for (TByteReader reader(input); reader.Remaining() > 0;) {
        const size_t packedSize = reader.Read<uint16_t>();
        size = reader.Read<uint16_t>();
        // A packed size beyond the end is cut to what is left, so a mutated size still feeds the
        // decompressor: 500 before the last 20 bytes gives those 20. The first member that fails
        // ends the run.
        if (!unpacker->Unpack(reader.Take(std::min(packedSize, reader.Remaining())), size))
            return;
    }
    // `size` is that of the last member here, or 0 for empty input, when nothing has been
    // unpacked.
    Require(unpacker->TakeLastMember().size() == size);
}

FUZZ_READER(emd)
{
    const std::optional<TEMDFile> file = ParseEMD(input);
    if (!file)
        return;
    for (const TEMDObject& object : file->objects) {
        for (const TEMDFaceGroup& group : object.groups) {
            // -1 is the one value outside the list that may pass. The signed std::ssize matters:
            // against an unsigned size, -1 would turn into a huge number.
            Require(group.material >= -1 && group.material < std::ssize(file->materials));
            for (const uint16_t index : group.indices)
                Require(index < object.vertices.size());
        }
    }
}

FUZZ_READER(esa)
{
    const std::optional<TESAFile> file = ParseESA(input);
    // Refusing the input is a valid answer. A clip that is returned may have length 0, but never
    // step 0.
    Require(!file || (file->step > 0 && file->length >= 0));
}

FUZZ_READER(efa)
{
    const std::optional<TEFAFile> file = ParseEFA(input);
    if (!file)
        return;
    Require(file->step > 0 && file->length >= 0);
    // With 3 keys and 4 vectors per key, a track must hold exactly 12 vectors.
    for (const TObjectTracks& object : file->objects)
        for (const TVertexTrack& track : object.tracks)
            Require(track.vectors.size() == track.keys.size() * track.vectorsPerKey);
}

FUZZ_READER(bmp)
{
    const std::optional<TBitmap> bitmap = ParseBmp(input);
    if (!bitmap)
        return;
    // A row has to hold all its bits: 3 pixels of 24 bits need 72, so a stride of at least 9
    // bytes. The factors are widened before they are multiplied, so the product does not overflow
    // an int.
    Require(bitmap->stride * 8 >= size_t(bitmap->width) * size_t(bitmap->bitCount));
    Require(bitmap->pixels.size() == bitmap->stride * size_t(bitmap->height));
    // With 8 bits a pixel can name 256 colours, and the palette must have them all, so that no
    // index falls outside it. Above 8 bits there is no palette.
    Require(bitmap->palette.size() == (bitmap->bitCount <= 8 ? size_t(1) << bitmap->bitCount : 0));
}

FUZZ_READER(ico)
{
    // An icon group resource has a header of 6 bytes and 14 bytes for each image, so two images
    // make 34.
    if (const auto images = ParseIconFile(input))
        Require(!images->empty() && IconGroupResource(*images, 1).size() == 6 + 14 * images->size());
}

FUZZ_READER(ifl)
{
    // A frame that named another list could lead a loader from list to list, or back to the same
    // one.
    for (const TListedFrame& frame : ParseFrameList(AsText(input)))
        Require(frame.seconds >= 0 && !IsFrameListName(frame.name));
}

FUZZ_READER(effect)
{
    TEffectError error;
    const std::optional<TEffectFile> file = ParseEffectFile(AsText(input), error);
    // A refusal must say where and why, with lines counted from 1.
    if (!file)
        return Require(error.line > 0 && !error.message.empty());
    for (const TEffectTechnique& technique : file->techniques) {
        for (const TEffectPass& pass : technique.passes) {
            // Only the upper bound is checked, so a negative index passes here and for the
            // parameters below.
            for (const int shader : pass.shaders)
                Require(shader < std::ssize(file->shaders));
            for (const TEffectState& state : pass.states)
                Require(state.parameter < std::ssize(file->parameters));
        }
    }
}

FUZZ_READER(layout)
{
    ParseLayout(AsText(input), WidgetType::Window);
    ParseLayout(AsText(input), WidgetType::RolloutCollector);
}

FUZZ_READER(wav)
{
    const std::unique_ptr<TDecoder> decoder = OpenWav(input);
    if (!decoder)
        return;
    Require(decoder->Rate() >= kMinRate && decoder->Rate() <= kMaxRate);
    std::array<TFrame, 256> frames;
    // Reads blocks of up to 256 frames until one comes back empty. Only the first `count` frames
    // are new; the rest of the array may be older. Float samples can hold NaN or infinity in the
    // input, which must not get through.
    while (const size_t count = decoder->Read(frames))
        for (const TFrame& frame : std::span(frames).first(count))
            Require(std::isfinite(frame.left) && std::isfinite(frame.right));
}
