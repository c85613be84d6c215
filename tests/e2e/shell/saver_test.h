#pragma once

#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/program.h"
#include "tests/e2e/support/registry.h"
#include "tests/support/windows/pixels.h"

inline constexpr char kSaverClass[] = "Kavro 3D Saver";
inline constexpr char kSaverKey[] = "Software\\Kavro\\3D Saver";

/// The shipped pack without its scene and what only that needs.
TPackMembers ShellMembers();
/// A copy of the shipped screensaver that carries `members`.
std::string SaverWith(const TPackMembers& members);
Bytes BytesOf(std::string_view text);

/// Whether the 24-bit bitmap file can be seen in the window, whole and unscaled.
bool ShowsBitmap(HWND window, const Bytes& file);

/// What the programs started from now on lay their dialogs out with: the face that stands for the dialogs'
/// font, and the screen's dots per inch.
struct TDialogFont {
    const char* face;
    DWORD dotsPerInch;
};

/// One of the fonts that the project installs, so that no test depends on which others the machine has.
inline constexpr TDialogFont kUsualDialogFont = {"DejaVu Sans", 96};
void SetDialogFont(const TDialogFont& font);

/// Each case starts with no stored settings and the usual dialog font, and must leave no temporary file.
class TSaverTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> TemporaryFilesBefore;
};
