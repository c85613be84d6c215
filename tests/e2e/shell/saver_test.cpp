/*
 * Holds what the shell tests share. TSaverTest puts font, registry and pointer into a known state
 * before a test and compares the temporary files after it, so a saver that leaves one behind
 * fails. The other functions build savers with a changed pack and look for a bitmap in a window.
 */
#include "tests/e2e/shell/saver_test.h"

#include "engine/formats/bmp.h"

namespace {

// Colours must match exactly within the margin: of a 10 by 10 bitmap the 4 by 4 pixels in the
// middle are compared. A bitmap has to be larger than 6 both ways to be told apart at all.
bool LiesAt(const TBitmap& bitmap, const TImage& image, int left, int top)
{
    constexpr int kMargin = 3; // a frame may overlap the edge
    for (int y = kMargin; y < bitmap.height - kMargin; ++y) {
        for (int x = kMargin; x < bitmap.width - kMargin; ++x) {
            // Rows are stride bytes apart, which can be more than three a pixel, and blue comes
            // first.
            const uint8_t* bgr = &bitmap.pixels[size_t(y) * bitmap.stride + size_t(x) * 3];
            if (PixelAt(image, left + x, top + y) != uint32_t(bgr[2] << 16 | bgr[1] << 8 | bgr[0]))
                return false;
        }
    }
    return true;
}

} // namespace

TPackMembers ShellMembers()
{
    // The pack is read once for the process, and callers get a copy they may change.
    static const TPackMembers members = [] {
        TPackMembers shipped = ReadPackOf(DistPath("veilsaver.scr"));
        std::erase_if(shipped, [](const auto& member) {
            for (const char* name : {"Data\\scene.xml", "Data\\Meshes", "Data\\Textures", "Data\\Sound"})
                if (member.first.starts_with(name))
                    return true;
            return false;
        });
        return shipped;
    }();
    return members;
}

std::string SaverWith(const TPackMembers& members)
{
    return CopyWithPack(DistPath("veilsaver.scr"), "copy.scr", MakePack(members));
}

Bytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

bool ShowsBitmap(HWND window, const Bytes& file)
{
    MovePointerTo(20, 900); // it is part of the screen's picture
    const TBitmap bitmap = ParseBmp(file).value();
    const TImage client = CaptureClient(window);
    // A bitmap larger than the client area has no position to try, which gives false.
    for (int top = 0; top + bitmap.height <= client.Height(); ++top)
        for (int left = 0; left + bitmap.width <= client.Width(); ++left)
            if (LiesAt(bitmap, client, left, top))
                return true;
    return false;
}

void SetDialogFont(const TDialogFont& font)
{
    // The dialogs name a font that the system replaces by one of its own.
    WriteRegistryText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                      "MS Sans Serif", font.face);
    EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", REG_DWORD,
                              &font.dotsPerInch, sizeof font.dotsPerInch),
              ERROR_SUCCESS);
}

void TSaverTest::SetUp()
{
    // The font setting lies in the registry and outlasts a test, so it is set back before the next
    // one.
    SetDialogFont(kUsualDialogFont);
    ResetRegistryKey(kSaverKey);
    MovePointerTo(20, 300);
    TemporaryFilesBefore = TemporaryFiles();
}

void TSaverTest::TearDown()
{
    EXPECT_EQ(TemporaryFiles(), TemporaryFilesBefore);
}
