#include "shell/picture_dialog.h"
#include "shell/resources/ids.h"

namespace {

class TAboutDialog : public TPictureDialog {
public:
    TAboutDialog(const TDialogLayout& layout, const TSaverConfig& config)
        : TPictureDialog(layout, "Data/Bitmap/Logo.bmp"), config_(config)
    {
    }

private:
    bool OnInit() override
    {
        SetWindowTextA(Window(), config_.Text(DialogText::AboutCaption).c_str());
        SetText(IDC_CREDITS, config_.Text(DialogText::AboutCredits));
        SetText(IDOK, config_.Text(DialogText::AboutButton));
        return true;
    }

    bool OnCommand(int control, int) override { return control == IDOK && EndDialog(Window(), IDOK); }

    const TSaverConfig& config_;
};

} // namespace

void ShowAboutDialog(HINSTANCE instance, HWND owner, const TDialogLayout& layout, const TSaverConfig& config)
{
    TAboutDialog(layout, config).Run(instance, owner);
}
