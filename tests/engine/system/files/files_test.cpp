/*
 * Checks the file helpers on real files and folders under the current directory, then the media
 * reader and the image that is drawn with GDI. Paths are mostly relative, so the tests share one
 * folder and keep apart by using different names in it. Refused operations count as much as
 * successful ones: after a failed write, delete or load the tests look at what is left. Texts go
 * to disk through Write and come back through TextOf, which turns a missing file into a readable
 * value, so that the comparison fails instead of reading an empty optional.
 */
#include "content/bake/kit/image.h"
#include "engine/system/dib_image.h"
#include "engine/system/files.h"
#include "engine/system/media_pack.h"
#include "tests/e2e/support/program.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Write(const std::string& path, std::string_view text)
{
    ASSERT_TRUE(WriteFileBytes(path, AsBytes(text)));
}

std::string TextOf(const std::optional<Bytes>& bytes)
{
    return bytes ? std::string(AsText(*bytes)) : "(nothing)";
}

/// Wine makes no junctions, but it shows a link of the host as one.
bool LinkFolder(const std::string& link, const std::string& target)
{
    // Without the two characters of the drive, the rest serves as a path of the host: Z:\run and
    // doomed/link give /run/doomed/link.
    std::string hostPath = CurrentDirectory().substr(2) + "/" + link;
    std::ranges::replace(hostPath, '\\', '/');
    // `start` does not wait for ln, so success is judged by the link's appearing. A relative
    // target counts from the link's own folder: ../precious in doomed/link leads to the folder
    // beside doomed.
    std::system(("start /unix /bin/ln -s " + target + " \"" + hostPath + "\"").c_str());
    return WaitUntil([&] { return Exists(link); });
}

} // namespace

TEST(Files, CopyingCreatesFoldersAndOverwrites)
{
    CreateFolders("from");
    for (const char* text : {"first", "second"}) {
        Write("from/a.txt", text);
        // Doubled, mixed and leading slashes must still lead to to/deep/er below the current
        // directory. The first round has to create these folders, the second finds both them and
        // the file.
        EXPECT_TRUE(CopyFileToFolder("a.txt", "from//", "b.txt", "\\to/deep\\er/"));
        EXPECT_EQ(TextOf(ReadFileBytes("to/deep/er/b.txt")), text);
    }
    EXPECT_FALSE(CopyFileToFolder("absent.txt", "from/", "c.txt", "to/"));
}

TEST(Files, DeletingATreeDoesNotFollowLinks)
{
    CreateFolders("doomed/inner/most");
    CreateFolders("precious");
    Write("doomed/inner/no-extension", "x");
    Write("precious/keep.txt", "x");
    DeleteFolderTree(CurrentDirectory() + "\\doomed\\inner");
    EXPECT_FALSE(Exists("doomed/inner"));

    ASSERT_TRUE(LinkFolder("doomed/link", "../precious"));
    ASSERT_TRUE(Exists("doomed/link/keep.txt"));
    // First the link itself is the root to delete, then the folder that held it.
    DeleteFolderTree(CurrentDirectory() + "\\doomed\\link");
    DeleteFolderTree(CurrentDirectory() + "\\doomed");
    EXPECT_TRUE(Exists("precious/keep.txt"));
}

// A file is replaced whole through a work file of its own beside it, which takes no name that a file has, so
// that the user's files there stay as they are. A read-only file stays too, as the system's replace would
// leave it on Windows.
TEST(Files, WritingAFileLeavesWhatLiesBesideItAndAReadOnlyFileAsTheyAre)
{
    CreateFolders("saved/folder.xml");
    // Names that a work file for scene.xml or folder.xml might take. Each file holds its own name,
    // so overwriting or swapping any of them shows.
    const std::vector<std::string> own = {"scene.xml.part", "scene.xml.tmp", "scene.xml.new",
                                          "folder.xml.part"};
    for (const std::string& name : own)
        Write("saved/" + name, "mine: " + name);
    Write("saved/scene.xml", "first");
    Write("saved/scene.xml", "second");
    EXPECT_EQ(TextOf(ReadFileBytes("saved/scene.xml")), "second");
    EXPECT_FALSE(WriteFileBytes("saved/folder.xml", AsBytes("over a folder"))) << "the replace fails";
    for (const std::string& name : own)
        EXPECT_EQ(TextOf(ReadFileBytes("saved/" + name)), "mine: " + name);
    // Six entries: the four files above, scene.xml and the folder folder.xml.
    EXPECT_EQ(FolderEntries("saved").size(), own.size() + 2) << "the work files are gone";

    ASSERT_TRUE(SetFileAttributesA("saved\\scene.xml", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteFileBytes("saved/scene.xml", AsBytes("third")));
    EXPECT_EQ(TextOf(ReadFileBytes("saved/scene.xml")), "second");
    EXPECT_EQ(GetFileAttributesA("saved\\scene.xml") & FILE_ATTRIBUTE_READONLY,
              DWORD{FILE_ATTRIBUTE_READONLY});
    EXPECT_EQ(FolderEntries("saved").size(), own.size() + 2);
    // Windows does not delete a read-only file, so the attribute is taken off again.
    SetFileAttributesA("saved\\scene.xml", FILE_ATTRIBUTE_NORMAL);
}

TEST(Files, OnlyWhatLiesUnderTheCurrentDirectoryIsRelativeToIt)
{
    EXPECT_EQ(RelativeToCurrentDirectory(CurrentDirectory() + "\\Data\\a.jpg"), "Data\\a.jpg");
    // A sibling whose name merely begins like the current directory: comparing the beginnings
    // without the separator would accept it.
    EXPECT_FALSE(RelativeToCurrentDirectory(CurrentDirectory() + "2\\a.jpg"));
    EXPECT_FALSE(RelativeToCurrentDirectory("C:\\a.jpg"));
}

TEST(Files, ATemporaryFileLivesAsLongAsItsObject)
{
    // Compared with the list from before, so temporary files that were already there do not
    // matter.
    const std::vector<std::string> before = TemporaryFiles();
    {
        const TTempFile file("test", AsBytes("[one]\nkey=value\nlong=" + std::string(2000, 'x')));
        ASSERT_TRUE(file);
        EXPECT_EQ(ReadIniString(file.Path(), "fallback", "one", "key"), "value");
        EXPECT_EQ(ReadIniString(file.Path(), "fallback", "one", "absent"), "fallback");
        // A long value is cut rather than refused: of 2000 characters 1023 come back.
        EXPECT_EQ(ReadIniString(file.Path(), "", "one", "long").size(), 1023u);
    }
    EXPECT_EQ(TemporaryFiles(), before);
}

TEST(MediaPack, WithoutTheResourceOnlyLooseFilesAreFound)
{
    Write("loose.txt", "loose");
    EXPECT_TRUE(ListMembers().empty());
    // The file exists on disk, yet with true it is not found; with false it is, even after a
    // leading backslash.
    EXPECT_FALSE(ReadMediaFile("loose.txt", true));
    EXPECT_EQ(TextOf(ReadMediaFile("\\loose.txt", false)), "loose");
}

TEST(DibImage, DrawsUprightAndNothingAfterAFailedLoad)
{
    const HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
    const HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
    SelectObject(dc, canvas);

    TDIBImage image;
    const TImage redOverBlue = TImage::Paint(3, 2, [](float, float v) {
        return v < 0.5f ? Vec4{1, 0, 0, 1} : Vec4{0, 0, 1, 1};
    });
    ASSERT_EQ(image.Load(EncodeBmp(redOverBlue)), S_OK);
    // The image covers x 4 to 6 and y 8 to 9. The pixels read are the right end of the upper row
    // and the left end of the lower one, so an image drawn upside down would swap the colours.
    image.Draw(dc, 4, 8);
    EXPECT_EQ(GetPixel(dc, 6, 8), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 4, 9), RGB(0, 0, 255));

    EXPECT_EQ(image.Load(AsBytes("BM, but no more")), TDIBImage::kNotBitmap);
    // Had the image from the first load survived the failed one, this would paint the corner red.
    image.Draw(dc, 0, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(image.Load("absent.bmp"), E_FAIL);

    // The DC goes first, since a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc);
    DeleteObject(canvas);
    ReleaseDC(nullptr, screen);
}
