/*
 * Checks the RAR reader, writer and unpacker against libunarr, command-line tools and known
 * checksums. Archives come from TRarWriter, from sample files, or from TStreamMaker, whose packed
 * streams Seal turns into a solid archive. ReadAll and ReadAllWithUnarr both turn an archive into
 * a map from name to contents, so agreement is a comparison of two maps. ExpectDamageIsNoticed
 * holds the rule for damaged input: a member may disappear, but one that is still given must have
 * its original bytes.
 */
#include "engine/formats/crc32.h"
#include "engine/formats/rar_archive.h"
#include "engine/formats/rar_unpacker.h"
#include "engine/formats/rar_writer.h"
#include "tests/engine/formats/rar/stream_maker.h"
#include "tests/support/paths.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unarr.h>

namespace {

using TFiles = std::map<std::string, Bytes>;

Bytes Text(std::string_view text)
{
    return {text.begin(), text.end()};
}

Bytes Sample(const std::string& name)
{
    return ReadFileBytes(SamplePath("rar/" + name)).value();
}

// The map hands its files over sorted by name, which fixes the order of the members: "a" comes
// before "b".
Bytes Pack(const TFiles& files)
{
    TRarWriter writer;
    for (const auto& [name, contents] : files)
        EXPECT_TRUE(writer.Add(name, contents));
    return writer.Data();
}

/// The members that can be extracted.
TFiles ReadAll(ByteView bytes)
{
    const TRarArchive archive(bytes);
    TFiles files;
    for (const TRarMember& member : archive.Members())
        if (const std::optional<Bytes> contents = archive.Extract(member.name))
            files[std::string(member.name)] = *contents;
    return files;
}

TFiles ReadAllWithUnarr(ByteView bytes)
{
    TFiles files;
    ar_stream* stream = ar_open_memory(bytes.data(), bytes.size());
    ar_archive* archive = ar_open_rar_archive(stream);
    while (archive && ar_parse_entry(archive)) {
        Bytes contents(ar_entry_get_size(archive));
        // An empty member has nothing to unpack and is recorded without the call; an entry that
        // fails to unpack is left out.
        if (contents.empty() || ar_entry_uncompress(archive, contents.data(), contents.size()))
            files[ar_entry_get_name(archive)] = contents;
    }
    ar_close_archive(archive);
    ar_close(stream);
    return files;
}

/// An archive of the members, with the checksums of what our unpacker makes of them.
Bytes Seal(std::vector<TPackedMember> members)
{
    // One unpacker goes through all the members, because a later one may refer back to earlier
    // bytes. The contents are taken from a copy, which leaves the original as the next member
    // needs it.
    TRarUnpacker unpacker;
    for (TPackedMember& member : members) {
        EXPECT_TRUE(unpacker.Unpack(member.packed, member.size));
        member.crc = Crc32(TRarUnpacker(unpacker).TakeLastMember());
    }
    return SolidArchive(members);
}

void ExpectReadersAgree(const std::vector<TPackedMember>& members)
{
    const Bytes archive = Seal(members);
    const TFiles ours = ReadAll(archive);
    EXPECT_EQ(ours.size(), members.size());
    // Seal takes the checksums from our own unpacker, so a wrong result would still match its
    // checksum; the comparison with unarr is what shows it.
    EXPECT_TRUE(ours == ReadAllWithUnarr(archive));
}

/// Whatever a damaged copy still gives must be right.
void ExpectDamageIsNoticed(const Bytes& archive, size_t step)
{
    const TFiles original = ReadAll(archive);
    // With nothing to extract, the loop below would have nothing to compare and would pass.
    ASSERT_FALSE(original.empty());
    for (size_t at = 0; at < archive.size(); at += step) {
        Bytes flipped = archive;
        // One bit changes in each copy, and its position moves on with the offset: bit 0 at 0, bit
        // 3 at 11.
        flipped[at] ^= uint8_t(1 << at % 8);
        const Bytes cut(archive.begin(), archive.begin() + ptrdiff_t(at));
        for (const Bytes& damaged : {flipped, cut})
            for (const auto& [name, contents] : ReadAll(damaged))
                ASSERT_TRUE(original.contains(name) && original.at(name) == contents) << "at " << at;
    }
}

class RarSamples : public testing::Test {
    void SetUp() override
    {
        if (!HaveSamples())
            GTEST_SKIP() << "the sample files are not there";
    }
};

} // namespace

TEST_F(RarSamples, GiveTheirKnownContents)
{
    // An empty list means that no member of the archive can be extracted. The checksums stand in
    // the order of the member names, as the map gives them.
    const std::map<std::string, std::vector<uint32_t>> checksums = {
        {"test_v2.rar", std::vector<uint32_t>(7, 0x10751ABA)},
        {"test_v2solid5.rar", {0x10751ABA, 0x10751ABA}},
        {"rar202-comment-nopsw.rar", {0x7A197DBA, 0x785FC3E3}},
        {"rar202-comment-psw.rar", {}},
        {"rar3-solid.rar", {}},
        {"rar5-crc.rar", {}},
        {"Rar2.multi.rar", {}},
    };
    for (const auto& [file, expected] : checksums) {
        std::vector<uint32_t> found;
        for (const auto& [name, contents] : ReadAll(Sample(file)))
            found.push_back(Crc32(contents));
        EXPECT_EQ(found, expected) << file;
    }
}

TEST_F(RarSamples, NeverGiveWrongBytesWhenDamaged)
{
    ExpectDamageIsNoticed(Sample("rar202-comment-nopsw.rar"), 1);
    // Seven and eight have no common divisor, so steps of 7 still flip every bit position in turn.
    ExpectDamageIsNoticed(Sample("test_v2solid5.rar"), 7);
}

TEST(Rar, NamesIgnoreCaseAndTheKindOfSeparator)
{
    const Bytes bytes = Pack({{"Data/scene.xml", Text("<Scene/>")}, {"Data\\empty", {}}});
    const TRarArchive archive(bytes);
    // '/' sorts before the backslash, so scene.xml is the first member; its name comes back with a
    // backslash.
    EXPECT_EQ(archive.Members().at(0).name, "Data\\scene.xml");
    for (const char* name : {"Data\\Scene.xml", "data/scene.xml", "DATA\\SCENE.XML"})
        EXPECT_EQ(archive.Extract(name), Text("<Scene/>")) << name;
    // An empty file gives empty Bytes, not the nullopt of a missing one.
    EXPECT_EQ(archive.Extract("Data/empty"), Bytes());
    for (const char* name : {"", "scene.xml", "Data\\scene.xm", "Data\\scene.xmll"})
        EXPECT_FALSE(archive.Extract(name)) << name;
}

TEST(Rar, DamageCostsOnlyWhatItTouches)
{
    const Bytes bytes = Pack({{"a", Text("first")}, {"b", Text("second")}});
    ExpectDamageIsNoticed(bytes, 1);

    Bytes badContents = bytes;
    // The writer stores the contents as they are, so the text can be found in the archive and
    // changed by one bit.
    badContents[AsText(bytes).find("first")] ^= 1;
    EXPECT_EQ(ReadAll(badContents), (TFiles{{"b", Text("second")}}));

    const ByteView cut = ByteView(bytes).first(bytes.size() - 1);
    EXPECT_EQ(ReadAll(cut), (TFiles{{"a", Text("first")}}));
    EXPECT_FALSE(TRarArchive(cut).Intact());
    EXPECT_TRUE(TRarArchive(bytes).Intact());
}

TEST(Rar, AudioBlocksUnpackAsUnarrHasThem)
{
    TStreamMaker maker;
    // libunarr loses its way when the channel in turn is exactly the new number of channels; these avoid
    // that.
    for (const unsigned channels : {1, 3, 4, 4, 2})
        maker.AudioBlock(channels, 60001);
    ExpectReadersAgree({{maker.TakeMember(), 5 * 60001}});
}

TEST(Rar, MatchesOfEveryKindAndDistanceUnpackAsUnarrHasThem)
{
    TStreamMaker maker;
    // The first MiB gives the matches something to reach back to; a match that points before the
    // start of the stream is refused.
    maker.AudioBlock(2, 1 << 20);
    for (int block = 0; block < 3; ++block)
        maker.MatchBlock(10000);
    ExpectReadersAgree({{maker.TakeMember(), (1 << 20) + 600000}});
}

TEST(Rar, ASolidMemberContinuesTheStreamBeforeIt)
{
    // The same symbols as one member and as four: cut within a block, after a header, and after more than the
    // unpacker keeps.
    std::vector<TPackedMember> parts;
    // Both calls make the same symbols. With cut set, endMember ends the member at each place and
    // keeps the part with its unpacked size; otherwise the stream goes on as one member.
    const auto make = [&](bool cut) {
        TStreamMaker maker;
        const auto endMember = [&](size_t size) {
            if (cut)
                parts.push_back({maker.TakeMember(), size});
        };
        maker.AudioBlock(3, 1000);
        endMember(1000);
        maker.Samples(500);
        maker.StartBlock(2);
        endMember(500);
        maker.Samples(2200000);
        endMember(2200000);
        maker.MatchBlock(2000);
        endMember(20000);
        return maker.TakeMember();
    };
    // The sizes 1000 + 500 + 2200000 + 20000 give 2221500. What unarr reads from the single
    // member, named "0", is the reference.
    const Bytes whole = ReadAllWithUnarr(Seal({{make(false), 2221500}}))["0"];
    make(true);
    Bytes joined;
    // Joining works because the sorted names run in the order of the stream.
    for (const auto& [name, contents] : ReadAll(Seal(parts)))
        joined.insert(joined.end(), contents.begin(), contents.end());
    EXPECT_EQ(joined.size(), 2221500u);
    EXPECT_TRUE(joined == whole);
}

TEST(Rar, BadStreamsAreRefused)
{
    TStreamMaker audio, matches;
    audio.AudioBlock(2, 300);
    const Bytes packed = audio.TakeMember();
    ExpectDamageIsNoticed(Seal({{packed, 300}}), 1);
    EXPECT_FALSE(TRarUnpacker().Unpack(packed, 400)) << "runs out of data";
    EXPECT_FALSE(TRarUnpacker().Unpack(packed, 0xFFFFFFFF)) << "claims more than it can hold";

    matches.MatchBlock(100);
    EXPECT_FALSE(TRarUnpacker().Unpack(matches.TakeMember(), 100)) << "reaches before its start";
}

// A file is read into the archive in pieces: the archive is the one that its contents give, and a file that
// cannot be read, or a name that the format cannot hold, adds nothing. So do a file longer than a member can
// be, and one that reads on past the length that it had when it was opened, as a file being written does: a
// file of the system's that seeks to an end at 0 and reads a few hundred bytes stands in for that.
TEST(Rar, AFileIsPackedAsItsContentsAre)
{
    namespace fs = std::filesystem;
    const fs::path folder = SourcePath("build/test-runs/rar-writer");
    fs::remove_all(folder);
    fs::create_directories(folder);
    Bytes noise(200003); // a few pieces, the last one short
    // A default mt19937 starts from the same seed, so the noise is the same in every run.
    std::ranges::generate(noise, std::mt19937());
    const TFiles files = {{"Data/noise.bin", noise}, {"Data/empty", {}}};

    TRarWriter fromFiles;
    for (const auto& [name, contents] : files) {
        const fs::path path = folder / fs::path(name).filename();
        ASSERT_TRUE(WriteFileBytes(path, contents));
        EXPECT_TRUE(fromFiles.AddFile(name, path));
    }
    // A copy, to show that the failed calls below leave the archive as it was.
    const Bytes complete = fromFiles.Data();
    EXPECT_FALSE(fromFiles.AddFile("Data/absent", folder / "absent"));
    // The file itself exists; the empty name is what is refused.
    EXPECT_FALSE(fromFiles.AddFile("", folder / "empty"));
    const fs::path huge = folder / "huge";
    ASSERT_TRUE(WriteFileBytes(huge, {}));
    fs::resize_file(huge, TRarWriter::kLargestContents + 1); // sparse
    EXPECT_FALSE(fromFiles.AddFile("Data/huge", huge));
    EXPECT_FALSE(fromFiles.AddFile("Data/growing", "/proc/self/auxv"));
    EXPECT_EQ(fromFiles.Data(), complete);
    EXPECT_EQ(complete, Pack(files));
    EXPECT_TRUE(ReadAllWithUnarr(complete) == files);
    fs::remove(huge);
}

TEST(Veilpack, OtherReadersGetBackWhatItPacked)
{
    namespace fs = std::filesystem;
    const fs::path folder = SourcePath("build/test-runs/veilpack");
    fs::remove_all(folder);
    fs::create_directories(folder / "in/Data/Two words");
    Bytes noise(100003);
    std::ranges::generate(noise, std::mt19937());
    const TFiles files = {{"Data/Two words/noise.bin", noise}, {"Data/empty", {}}, {"top.txt", Text("top")}};
    for (const auto& [name, contents] : files)
        ASSERT_TRUE(WriteFileBytes(folder / "in" / name, contents));

    const auto run = [&](const std::string& command) {
        // The command runs in the test folder, and its program is looked for first in build/host,
        // which is reached by going up two levels.
        const std::string setUp = "cd '" + folder.string() + "' && PATH=\"$PWD/../../host:$PATH\" && ";
        return std::system((setUp + command).c_str()) == 0;
    };
    ASSERT_TRUE(run("veilpack create pack.rar in"));
    EXPECT_TRUE(ReadAllWithUnarr(ReadFileBytes(folder / "pack.rar").value()) == files);
    // diff -r also reports files that are on one side alone, so nothing may be missing or added.
    EXPECT_TRUE(run("mkdir out && bsdtar -xf pack.rar -C out && diff -r in out"));
    // The exit status of a pipe is that of cmp, which fails on missing output as well as on
    // different bytes. The name differs in case from the packed one.
    EXPECT_TRUE(
        run("veilpack extract pack.rar 'data/two words/NOISE.bin' | cmp - 'in/Data/Two words/noise.bin'"));
    EXPECT_TRUE(run("test $(veilpack list pack.rar | wc -l) = 3"));
    // An absent member, a file that is no archive and an absent folder each have to give an exit
    // status other than 0.
    for (const char* wrong : {"extract pack.rar absent", "list in/top.txt", "create other.rar absent"})
        EXPECT_FALSE(run(std::string("veilpack 2>/dev/null ") + wrong)) << wrong;
}
