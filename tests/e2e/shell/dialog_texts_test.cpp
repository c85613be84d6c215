/*
 * Opens the settings dialog of veilsaver.scr, compares the texts of its controls with the wording
 * in kLabels, then leaves by Cancel and expects exit code 0. As texts are looked up by control id,
 * two that have changed places are noticed as well.
 */
#include "shell/resources/ids.h"
#include "tests/e2e/shell/saver_test.h"

namespace {

// The text must match in full, with its case and punctuation.
struct Label {
    int control;
    const char* text;
};

/// The shipped texts of the settings dialog, each on its own control.
constexpr Label kLabels[] = {
    {IDC_VIDEO_GROUP, "Display mode"},
    {IDC_USE_DESKTOP, "Use the desktop's resolution"},
    {IDC_SOUND_GROUP, "Sound"},
    {IDC_VOLUME_LABEL, "Volume"},
    {IDC_MUSIC, "Music"},
    {IDC_SFX, "Sea and birds"},
    {IDC_GRAPHICS_GROUP, "Picture"},
    {IDC_FSAA_LABEL, "Smooth edges"},
    {IDC_MISC_GROUP, "Options"},
    {IDC_SHOW_FPS, "Show frame rate"},
    {IDC_SHOW_TIME, "Show clock"},
    {IDC_CLOCK_12, "12 hours"},
    {IDC_CLOCK_24, "24 hours"},
    {IDC_EXIT_ON_MOVE, "Exit on mouse move"},
    {IDC_PRODUCTS_GROUP, "Veilsaver"},
    {IDC_VISIT_LABEL, "News and more scenes are on the web site."},
    {IDC_VISIT, "Web site"},
    {IDC_ABOUT, "About"},
    {IDC_RESTORE, "Restore defaults"},
    {IDOK, "OK"},
    {IDC_CANCEL, "Cancel"},
};

using SettingsDialog = TSaverTest;

} // namespace

TEST_F(SettingsDialog, ShowsEachTextOfItsFileOnItsOwnControl)
{
    const TProgram saver(DistPath("veilsaver.scr"), "/c");
    const HWND dialog = saver.WaitForDialog("Veilsaver Settings");
    ASSERT_TRUE(dialog);
    // A wrong text does not end the test, so the remaining ones are still compared and the dialog
    // is still closed.
    for (const auto& [control, text] : kLabels)
        EXPECT_EQ(WindowText(GetDlgItem(dialog, control)), text) << control;
    ClickControl(dialog, IDC_CANCEL);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}
