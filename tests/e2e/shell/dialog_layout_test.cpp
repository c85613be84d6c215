// The dialogs' pictures keep to their places whatever font and resolution the dialogs are laid out with.
#include "engine/base/text.h"
#include "engine/formats/bmp.h"
#include "shell/resources/ids.h"
#include "tests/e2e/shell/saver_test.h"

#include <algorithm>

namespace {

// One run of the test: a shell's name without its ".scr", which Path() adds, and the font to lay
// its dialogs out with.
struct Layout {
    const char* shell;
    TDialogFont font;
};

// GoogleTest finds this by the parameter's type, so it has to stay in the namespace of Layout.
// Without it a failing run would be listed as raw bytes.
void PrintTo(const Layout& layout, std::ostream* stream)
{
    *stream << layout.shell << ", " << layout.font.face << " at " << layout.font.dotsPerInch << " dpi";
}

// Named, for the 32-bit build cannot turn a lambda into a __stdcall function.
int CALLBACK NoteFont(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match answers the question.
    return 0;
}

BOOL CALLBACK NoteWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// GDI quietly puts another font in place of a missing one, so creating the font would prove
// nothing. Enumerating by face name calls NoteFont just when there is such a face.
bool FontInstalled(const char* face)
{
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    strncpy_s(wanted.lfFaceName, face, _TRUNCATE);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, NoteFont, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

RECT ClientRectOf(HWND dialog, HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    // The two corners of the rectangle are mapped as two points, and the null source window stands
    // for screen coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A control as PaintedPicture and ExpectPictureInPlace need it. Group boxes and black frames are
// seeThrough, as the picture can show inside their rectangles; frame marks the black frames alone.
struct Control {
    HWND window;
    RECT rect; // in the dialog's client area
    bool seeThrough;
    bool frame;
};

std::vector<Control> ControlsOf(HWND dialog)
{
    std::vector<HWND> windows;
    EnumChildWindows(dialog, NoteWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<Control> controls;
    for (const HWND window : windows) {
        char name[32] = {};
        GetClassNameA(window, name, sizeof name);
        const auto style = DWORD(GetWindowLongA(window, GWL_STYLE));
        // The type of a button or static is a number in the low bits of its style, not a flag, so
        // it is compared after masking.
        const bool groupBox = _stricmp(name, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
        const bool frame = _stricmp(name, "Static") == 0 && (style & SS_TYPEMASK) == SS_BLACKFRAME;
        if (style & WS_VISIBLE)
            controls.push_back({window, ClientRectOf(dialog, window), groupBox || frame, frame});
    }
    return controls;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    // Shared edges count as inside, so a picture may fill its frame exactly.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b)
{
    // Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: with
    // a.right and b.left both 10, 10 < 10 fails.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const RECT& rect)
{
    return Format("(%ld, %ld)-(%ld, %ld)", rect.left, rect.top, rect.right, rect.bottom);
}

/// Where the dialog paints its picture: the bounds of the coloured pixels that its controls leave to be seen.
/// Controls are drawn in greys, and so are the frames and group boxes through which the dialog shows.
RECT PaintedPicture(HWND dialog, const std::vector<Control>& controls)
{
    constexpr int kColourful = 40; // of 255, between the strongest and weakest channel
    const TImage client = CaptureClient(dialog);
    // The bounds start inside out, so the first coloured pixel sets all four sides. If none is
    // found they stay so: a client 400 wide gives a width of -400, which the caller takes for too
    // small.
    RECT bounds = {client.Width(), client.Height(), 0, 0};
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            const bool hidden = std::ranges::any_of(controls, [&](const Control& control) {
                return !control.seeThrough && PtInRect(&control.rect, {x, y});
            });
            const uint32_t rgb = PixelAt(client, x, y);
            // The spread of the channels tells colour from grey: (192, 128, 64) has 128 and
            // counts, while a warm grey of (212, 208, 200) has 12 and does not.
            const auto [low, high] = std::minmax({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
            if (!hidden && int(high - low) >= kColourful)
                bounds = {std::min(bounds.left, LONG(x)), std::min(bounds.top, LONG(y)),
                          std::max(bounds.right, LONG(x + 1)), std::max(bounds.bottom, LONG(y + 1))};
        }
    }
    return bounds;
}

class DialogLayout : public TSaverTest, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        // The base class sets the usual font, so it has to run before this run's own font is set,
        // or it would overwrite it.
        TSaverTest::SetUp();
        // A fatal failure here keeps the test body from running, so a layout made with some
        // substitute font is not judged.
        ASSERT_TRUE(FontInstalled(GetParam().font.face))
            << "no font " << GetParam().font.face
            << ": the project installs fonts-dejavu-core and fonts-liberation";
        SetDialogFont(GetParam().font);
    }

    std::string Path() const { return DistPath(GetParam().shell + std::string(".scr")); }

    /// The picture is painted whole, a little smaller at most, and crosses no edge of a control: it lies in
    /// the frame that the dialog has for it, or else beside every control.
    void ExpectPictureInPlace(HWND dialog, const std::string& member, const char* what) const
    {
        const TBitmap bitmap = ParseBmp(ReadPackOf(Path()).at(member)).value();
        const std::vector<Control> controls = ControlsOf(dialog);
        RECT picture{};
        // Measures anew at each call and leaves the result in picture, which the messages and
        // checks below read.
        const auto shown = [&] {
            picture = PaintedPicture(dialog, controls);
            // Three quarters in both directions are enough, as controls may hide part of the
            // picture: a bitmap 200 wide must show 150.
            return picture.right - picture.left >= bitmap.width * 3 / 4 &&
                   picture.bottom - picture.top >= bitmap.height * 3 / 4;
        };
        EXPECT_TRUE(WaitUntil(shown)) << what << " shows only " << Describe(picture);
        // The wait can end while the picture is still being painted. After the pause it is
        // measured once more, so that the checks use the settled bounds and not the first that
        // were large enough.
        Pause(300);
        shown();

        const bool framed = std::ranges::any_of(controls, &Control::frame);
        for (const Control& control : controls) {
            const std::string name = what + Format(" and control %d at ", GetDlgCtrlID(control.window)) +
                                     Describe(control.rect) + ": picture at " + Describe(picture);
            // Where the dialog has a frame, the picture must lie in it, and another control must
            // either surround the picture whole, as a group box does, or stay clear of it. Without
            // a frame no control may overlap the picture, not even a group box around it.
            if (control.frame)
                EXPECT_TRUE(Inside(picture, control.rect)) << name;
            else if (framed)
                EXPECT_TRUE(Inside(picture, control.rect) || !Overlap(picture, control.rect)) << name;
            else
                EXPECT_FALSE(Overlap(picture, control.rect)) << name;
        }

        std::string file =
            Format("%s-%s-%lu-%s", GetParam().shell, GetParam().font.face, GetParam().font.dotsPerInch, what);
        // Face names contain spaces, so "DejaVu Sans" at 144 gives a name such as
        // veilsaver-DejaVu-Sans-144-about.
        std::ranges::replace(file, ' ', '-');
        SaveScreenshot(CaptureWindow(dialog), file);
    }
};

} // namespace

TEST_P(DialogLayout, PicturesKeepToTheirPlaces)
{
    ResetRegistryKey(kSaverKey);
    const TProgram saver(Path(), "/c");
    const HWND settings = saver.WaitForDialog("Veilsaver Settings");
    ASSERT_TRUE(settings);
    ExpectPictureInPlace(settings, "Data\\Bitmap\\screen_settings.bmp", "settings");

    ClickControl(settings, IDC_ABOUT);
    const HWND about = saver.WaitForDialog("About Veilsaver");
    ASSERT_TRUE(about);
    ExpectPictureInPlace(about, "Data\\Bitmap\\Logo.bmp", "about");
    ClickControl(about, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));

    ClickControl(settings, IDC_CANCEL);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

// Liberation Sans has smaller dialog units than the usual font, and 144 dots per inch larger ones.
constexpr TDialogFont kSmallerFont = {"Liberation Sans", 96}, kLargerScreen = {"DejaVu Sans", 144};

// Two shells by three fonts make six runs. Both shells need the usual font too, as the case the
// other two depart from.
INSTANTIATE_TEST_SUITE_P(
    Shells, DialogLayout,
    testing::Values(Layout{"veilsaver", kUsualDialogFont}, Layout{"veilsaver", kSmallerFont},
                    Layout{"veilsaver", kLargerScreen}, Layout{"veilsaver-tova", kUsualDialogFont},
                    Layout{"veilsaver-tova", kSmallerFont}, Layout{"veilsaver-tova", kLargerScreen}));
