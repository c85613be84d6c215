/*
 * Checks path, number and name helpers, a log, and XML reading and writing by comparing results
 * with literal values. The tests that write files use the working directory and read the bytes
 * back through TextOf, so line ends and indentation count too. XML values go out through
 * TXmlWriter, whose Close reports whether the save worked, and come back through TXmlDocument.
 * TFileSizeLimit makes writes fail within one block, for the test that a failed save leaves the
 * old file alone.
 */
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/base/xml_writer.h"
#include "tests/support/near.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

std::string TextOf(const std::string& path)
{
    return std::string(AsText(ReadFileBytes(path).value_or(Bytes())));
}

} // namespace

TEST(Text, SplitsPaths)
{
    EXPECT_EQ(FileNameOf("Data\\Shaders/Glow.fx"), "Glow.fx");
    EXPECT_EQ(FolderOf("Data/Shaders\\Glow.fx"), "Data/Shaders\\");
    EXPECT_EQ(FolderOf("\\Glow.fx"), "");
    EXPECT_EQ(FirstPathPart("a/b\\c"), "a");
    // As many characters are dropped as the first text has, whatever they are: "xx" takes "ab" off
    // "abc", and a longer first text leaves nothing.
    EXPECT_EQ(PathTail("xx", "abc"), "c");
    EXPECT_EQ(PathTail("xxxx", "abc"), "");
    EXPECT_EQ(ExtensionOf("a.b.ESA"), "ESA");
    EXPECT_EQ(ExtensionOf("plain"), "");
    EXPECT_EQ(StripExtension("a.b.c"), "a.b");
    EXPECT_EQ(StripExtension("plain"), "");
}

TEST(Text, ComparesAndParses)
{
    // The byte 0xE9 sorts before 'a', as it does when compared as a signed char: -23 against 97.
    EXPECT_TRUE(NameLess("ab", "abc") && NameLess("\xE9", "a") && !NameLess("ab", "ab"));
    EXPECT_TRUE(EqualsNoCase("Show", "sHOW") && !EqualsNoCase("Show", "Shown"));
    EXPECT_EQ(ParseFloat(" 2.5 m"), 2.5f);
    // None of these gives a finite float, 1e99 being above the largest of about 3.4e38, so the
    // fallback comes back.
    for (const char* bad : {"", "abc", "nan", "inf", "1e99"})
        EXPECT_EQ(ParseFloat(bad, -1), -1) << bad;
    EXPECT_EQ(ParseInt("010"), 10);
    EXPECT_EQ(ParseCInt("010"), 8);
    EXPECT_EQ(ParseInt("99999999999999999999999"), INT32_MAX);
}

TEST(Log, FramesAndCutsItsLines)
{
    TLog log;
    log.Write("dropped while closed");
    log.Open("log.txt");
    // The percent signs arrive as an argument and are not taken for formats; of the 20000, 16380
    // reach the file.
    log.Write("%s", std::string(20000, '%').c_str());
    log.Close();
    EXPECT_EQ(TextOf("log.txt"), "Log started\n\n" + std::string(16380, '%') + "\nLog finished\n");

    log.Enabled = false;
    log.Open("disabled.txt");
    EXPECT_FALSE(ReadFileBytes("disabled.txt"));
}

TEST(Xml, WritesTheValueForm)
{
    TXmlWriter writer("form.xml");
    WriteXmlFloat(writer, 2, "Radius", 0.5f);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(TextOf("form.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n    <Radius val=\"0.500000\">\r\n</Radius>\r\n");
}

TEST(Xml, AwkwardTextsAndMatricesComeBack)
{
    const std::string awkward = " <a href=\"x\">&amp; 100%s\t'\xE9'\r\n\\";
    const Mat4 placed = WithTranslation(RotationX(1), {1, 2, 3});
    TXmlWriter writer("values.xml");
    {
        // The braces end the scope's life, and with it the Root element, before Close finishes the
        // file.
        const TXmlScope root(writer, 0, "Root");
        WriteXmlString(writer, 1, "Name", awkward);
        WriteXmlMatrix(writer, 1, "Offset", placed);
    }
    ASSERT_TRUE(writer.Close());

    const TXmlDocument document = TXmlDocument::FromFile("values.xml");
    std::string name;
    Mat4 matrix;
    ReadXmlString(document.Root("Root"), "Name", name, 255);
    ReadXmlMatrix(document.Root("Root"), "Offset", matrix);
    EXPECT_EQ(name, awkward);
    EXPECT_TRUE(Near(matrix, placed));
}

TEST(Xml, MissingValuesKeepTheirDefaults)
{
    const auto document = TXmlDocument::FromText("<R><a/><b val='abc'/><M><m42 val='7'/></M></R>");
    float a = 5;
    float b = 5;
    std::string cut;
    Mat4 matrix = RotationX(1);
    // An element without val counts as missing and leaves 5 in place, whereas 'abc' is a value and
    // reads as 0.
    EXPECT_FALSE(ReadXmlFloat(document.Root("R"), "a", a));
    EXPECT_FALSE(ReadXmlFloat(document.Root("Other").Child("x"), "a", a));
    ReadXmlFloat(document.Root("R"), "b", b);
    ReadXmlString(document.Root("R"), "b", cut, 2);
    // M holds just m42, so the other elements come from the identity and not from the rotation
    // that matrix held before.
    ReadXmlMatrix(document.Root("R"), "M", matrix);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(cut, "ab");
    EXPECT_EQ(matrix, TranslationMatrix({0, 7, 0}));
    EXPECT_FALSE(TXmlDocument::FromText("<R><a></R>").Root("R"));
}

namespace {

/// Writes of more than `bytes` to any file fail while it lives, as on a full disk.
class TFileSizeLimit {
public:
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error. The handler is therefore swapped before the limit falls.
    explicit TFileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        // The hard limit stays as it was, since a process without privileges could not raise it
        // again.
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    void (*signal_)(int);
    rlimit before_{};
};

size_t CountNamesStartingWith(std::string_view start)
{
    return size_t(std::ranges::count_if(std::filesystem::directory_iterator("."), [&](const auto& entry) {
        return entry.path().filename().string().starts_with(start);
    }));
}

} // namespace

// The write goes to a work file of its own, which takes no name that a file has: the user's files beside it
// stay, whatever their names.
TEST(Xml, AFailedSaveIsReportedAndKeepsTheOldFileAndWhatLiesBesideIt)
{
    ASSERT_TRUE(WriteFileBytes("kept.xml", AsBytes("old")));
    ASSERT_TRUE(WriteFileBytes("kept.xml.part", AsBytes("mine")));
    {
        // Declared before the writer, the limit outlives it. The line written below is 80
        // characters long, well past 16 bytes.
        const TFileSizeLimit full(16);
        TXmlWriter writer("kept.xml");
        writer.WriteLine(0, "<Scene>%s</Scene>\n", std::string(64, ' ').c_str());
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(TextOf("kept.xml"), "old");
    EXPECT_EQ(TextOf("kept.xml.part"), "mine");
    EXPECT_EQ(CountNamesStartingWith("kept.xml"), 2u) << "the work file is gone";

    ASSERT_TRUE(WriteFileBytes("kept.xml", AsBytes("new")));
    EXPECT_EQ(TextOf("kept.xml"), "new");
    EXPECT_EQ(TextOf("kept.xml.part"), "mine");
    EXPECT_EQ(CountNamesStartingWith("kept.xml"), 2u);

    // Without write permission: read-only, as the system marks it.
    std::filesystem::permissions("kept.xml",
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // On POSIX a rename needs write permission for the folder alone, so a read-only file is not
    // protected by the rename itself.
    EXPECT_FALSE(WriteFileBytes("kept.xml", AsBytes("newer")));
    EXPECT_EQ(TextOf("kept.xml"), "new");
    // The next run has to write kept.xml again.
    std::filesystem::permissions("kept.xml", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}
