#include "engine/base/log.h"
#include "shell/picture_dialog.h"
#include "shell/resources/ids.h"
#include "shell/show.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

struct Label {
    int control;
    DialogText text;
};

constexpr Label kLabels[] = {
    {IDC_VIDEO_GROUP, DialogText::VideoModeSelection},
    {IDC_USE_DESKTOP, DialogText::UseDesktop},
    {IDC_SOUND_GROUP, DialogText::SoundControl},
    {IDC_VOLUME_LABEL, DialogText::MasterVolume},
    {IDC_MUSIC, DialogText::EnableMusic},
    {IDC_SFX, DialogText::EnableSFX},
    {IDC_GRAPHICS_GROUP, DialogText::Graphics},
    {IDC_FSAA_LABEL, DialogText::FullscreenAA},
    {IDC_MISC_GROUP, DialogText::MiscOptions},
    {IDC_SHOW_FPS, DialogText::ShowFPS},
    {IDC_SHOW_TIME, DialogText::ShowTime},
    {IDC_CLOCK_12, DialogText::Style12h},
    {IDC_CLOCK_24, DialogText::Style24h},
    {IDC_EXIT_ON_MOVE, DialogText::ExitMouseMove},
    {IDC_PRODUCTS_GROUP, DialogText::Products},
    {IDC_VISIT_LABEL, DialogText::Visitsite},
    {IDC_VISIT, DialogText::Visit},
    {IDC_ABOUT, DialogText::About},
    {IDC_RESTORE, DialogText::RestoreDef},
    {IDOK, DialogText::Ok},
    {IDC_CANCEL, DialogText::Cancel},
};

struct CheckBox {
    int control;
    bool SaverSettings::*field;
};

constexpr CheckBox kCheckBoxes[] = {
    {IDC_USE_DESKTOP, &SaverSettings::bUseDesktop},
    {IDC_MUSIC, &SaverSettings::bMusic},
    {IDC_SFX, &SaverSettings::bSFX},
    {IDC_SHOW_FPS, &SaverSettings::bShowFPS},
    {IDC_SHOW_TIME, &SaverSettings::bShowTime},
    {IDC_EXIT_ON_MOVE, &SaverSettings::bExitOnMouseMove},
};

struct Slider {
    int control, min, max, page;
};

constexpr Slider kVolumeSlider = {IDC_VOLUME, 1, 100, 10};
constexpr Slider kGammaSlider = {IDC_GAMMA, 10, 200, 1};

std::vector<int> MultisampleTypes()
{
    std::vector<int> types;
    for (int samples = 0; samples <= TVideoOptions::kMaxMultisample; ++samples)
        if (g_RenderDevice.Adapter().options.SupportsMultisample(samples))
            types.push_back(samples);
    return types;
}

class TConfigDialog : public TPictureDialog {
public:
    TConfigDialog(HINSTANCE instance, const TShellDialogs& dialogs, const TSaverConfig& config)
        : TPictureDialog(dialogs.config, "Data/Bitmap/screen_settings.bmp"), instance_(instance),
          about_(dialogs.about), config_(config), settings_(config.defaults)
    {
    }

private:
    bool OnInit() override;
    bool OnCommand(int control, int notification) override;
    bool OnScroll(int control, int code) override;
    void OnClick(int control);
    void OnSelection(int list);

    void FillVideoModes();
    void InitDialogControls() const;
    void ShowSwitches() const;
    void ShowGamma() const;
    void SetSlider(const Slider& slider, int position) const;
    void AddEntry(int list, const std::string& text, bool selected) const;
    void Enable(int control, bool enabled) const { EnableWindow(GetDlgItem(Window(), control), enabled); }
    int Send(int control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return int(SendDlgItemMessageA(Window(), control, message, wParam, lParam));
    }

    HINSTANCE instance_;
    TDialogLayout about_;
    const TSaverConfig& config_;
    SaverSettings settings_;
};

bool TConfigDialog::OnInit()
{
    SetWindowTextA(Window(), config_.Text(DialogText::OptionsCaption).c_str());
    ReadRegistry(config_.registryPath, settings_);
    g_TextLog.Write("Read settings from reg complete.");
    FillVideoModes();
    g_TextLog.Write("Video mode controls init complete.");
    g_TextLog.Write("Dialog controls init complete.");
    InitDialogControls();
    g_TextLog.Write("Def Dialog controls init complete.");
    g_TextLog.Write("Create Config Window complete.");
    for (const Label& label : kLabels)
        SetText(label.control, config_.Text(label.text));
    return false;
}

bool TConfigDialog::OnCommand(int control, int notification)
{
    if (notification == CBN_SELENDOK)
        OnSelection(control);
    else if (notification == BN_CLICKED)
        OnClick(control);
    return control == IDOK || control == IDC_CANCEL;
}

void TConfigDialog::OnClick(int control)
{
    switch (control) {
    case IDOK:
        WriteRegistry(config_.registryPath, settings_);
        g_TextLog.Write("Write settings to reg complete.");
        EndDialog(Window(), IDOK);
        break;
    case IDC_CANCEL:
        EndDialog(Window(), IDCANCEL);
        break;
    case IDC_VISIT:
        if (IsWebAddress(config_.siteAddress))
            ShellExecuteA(Window(), "open", config_.siteAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        break;
    case IDC_ABOUT:
        ShowAboutDialog(instance_, Window(), about_, config_);
        break;
    case IDC_RESTORE:
        settings_ = config_.defaults;
        FillVideoModes();
        InitDialogControls();
        break;
    case IDC_CLOCK_12:
    case IDC_CLOCK_24:
        settings_.bClock24H = control == IDC_CLOCK_24;
        ShowSwitches();
        break;
    default:
        for (const CheckBox& box : kCheckBoxes)
            if (box.control == control)
                settings_.*box.field = !(settings_.*box.field);
        ShowSwitches();
    }
}

void TConfigDialog::OnSelection(int list)
{
    // No selection is -1, which lies beyond every list.
    const auto entry = size_t(Send(list, CB_GETCURSEL));
    const std::vector<TDisplayMode>& modes = g_RenderDevice.Adapter().options.modes;
    const std::vector<int> types = MultisampleTypes();
    if (list == IDC_MODE_LIST && entry < modes.size()) {
        settings_.iWidth = modes[entry].width;
        settings_.iHeight = modes[entry].height;
        settings_.iBitCount = BitCountOf(modes[entry].format);
    } else if (list == IDC_FSAA_LIST && entry < types.size()) {
        settings_.iFSAA = types[entry];
    }
}

bool TConfigDialog::OnScroll(int control, int code)
{
    // A step by key ends with TB_ENDTRACK, which is when the gamma follows it.
    const bool keyStep = code == TB_LINEUP || code == TB_LINEDOWN || code == TB_TOP || code == TB_BOTTOM;
    if (control == IDC_VOLUME) {
        settings_.iMasterVolume = Send(IDC_VOLUME, TBM_GETPOS);
    } else if (control == IDC_GAMMA && !keyStep) {
        settings_.iGamma = Send(IDC_GAMMA, TBM_GETPOS);
        ShowGamma();
    }
    return false;
}

void TConfigDialog::FillVideoModes()
{
    NegotiateDisplayMode(settings_);

    Send(IDC_FSAA_LIST, CB_RESETCONTENT);
    for (const int samples : MultisampleTypes()) {
        const std::string text = Format("%i %s", samples, config_.Text(DialogText::AASamples).c_str());
        AddEntry(IDC_FSAA_LIST, samples == 0 ? config_.Text(DialogText::AANone) : text,
                 samples == settings_.iFSAA);
    }

    Send(IDC_MODE_LIST, CB_RESETCONTENT);
    for (const TDisplayMode& mode : g_RenderDevice.Adapter().options.modes) {
        const std::string text = Format("%d x %d %d %s", mode.width, mode.height, BitCountOf(mode.format),
                                        config_.Text(DialogText::Bits).c_str());
        AddEntry(IDC_MODE_LIST, text, mode == g_RenderDevice.Settings.mode);
    }
}

void TConfigDialog::InitDialogControls() const
{
    ShowSwitches();
    SetSlider(kGammaSlider, settings_.iGamma);
    ShowGamma();
    SetSlider(kVolumeSlider, settings_.iMasterVolume);
}

/// The marks, and which controls they leave usable.
void TConfigDialog::ShowSwitches() const
{
    for (const CheckBox& box : kCheckBoxes)
        CheckDlgButton(Window(), box.control, settings_.*box.field);
    CheckDlgButton(Window(), IDC_CLOCK_12, !settings_.bClock24H);
    CheckDlgButton(Window(), IDC_CLOCK_24, settings_.bClock24H);

    Enable(IDC_MODE_LIST, !settings_.bUseDesktop);
    for (const int control : {IDC_CLOCK_12, IDC_CLOCK_24})
        Enable(control, settings_.bShowTime);
    for (const int control : {IDC_VOLUME, IDC_VOLUME_LABEL})
        Enable(control, settings_.bMusic || settings_.bSFX);
}

void TConfigDialog::ShowGamma() const
{
    SetText(IDC_GAMMA_LABEL, Format("%s %i%%", config_.Text(DialogText::Gamma).c_str(), settings_.iGamma));
}

void TConfigDialog::SetSlider(const Slider& slider, int position) const
{
    Send(slider.control, TBM_SETRANGE, FALSE, MAKELPARAM(slider.min, slider.max));
    Send(slider.control, TBM_SETPOS, TRUE, position);
    Send(slider.control, TBM_SETPAGESIZE, 0, slider.page);
}

void TConfigDialog::AddEntry(int list, const std::string& text, bool selected) const
{
    const int entry = Send(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Send(list, CB_SETITEMDATA, WPARAM(entry), entry);
    if (selected)
        Send(list, CB_SETCURSEL, WPARAM(entry));
}

} // namespace

void ShowConfigDialog(HINSTANCE instance, const TShellDialogs& dialogs, const TSaverConfig& config)
{
    TConfigDialog(instance, dialogs, config).Run(instance, nullptr);
}
