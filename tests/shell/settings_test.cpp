/*
 * Feeds TSaverConfig packs of a single member and checks which settings, dialog texts and registry
 * path come out, then does the same for the numbers that ReadRegistry accepts. The registry tests
 * share one key, so each fills it before it reads. Expected values are whole SaverSettings
 * objects, so a field left out of the initialiser is checked against its default.
 */
#include "shell/saver_config.h"
#include "tests/e2e/support/program.h"
#include "tests/e2e/support/registry.h"

#include <gtest/gtest.h>

namespace {

constexpr char kKey[] = "Software\\Veilsaver tests";

TSaverConfig ConfigWith(const std::string& member, const std::string& text)
{
    // The constructor's argument is the registry path that stays in force when the pack has no
    // settings file.
    TSaverConfig config("built in");
    config.Load(MakePack({{member, Bytes(text.begin(), text.end())}}));
    return config;
}

} // namespace

TEST(SaverConfig, TheSettingsFileReplacesTheBuiltInDefaults)
{
    const TSaverConfig config =
        ConfigWith("Data/cfg/settings.txt", "[settings]\nReg_Path=Software\\X\nShowFPS=TRUE\nMusic=yes\n"
                                            "Width=0x400\nHeight=0800\nGammControl=bright\nSoundVolume=7\n");
    EXPECT_EQ(config.registryPath, "Software\\X");
    EXPECT_TRUE(IsWebAddress(config.siteAddress));
    // A switch that the file does not name is off, whatever its built-in value.
    EXPECT_EQ(config.defaults, (SaverSettings{.bShowFPS = true,
                                              .bExitOnMouseMove = false,
                                              .iSoundVolume = 7,
                                              .bMusic = false,
                                              .bSFX = false,
                                              .iWidth = 1024,
                                              .iHeight = 0,
                                              .bUseDesktop = false}));
    EXPECT_EQ(config.Text(DialogText::Ok), "kavro");
}

TEST(SaverConfig, TheTextFileGivesTheDialogTexts)
{
    const TSaverConfig config = ConfigWith(
        "Data/cfg/Text.txt", "[DIALOG]\nAboutCredits=A%B%%C\nstyle24h=100%\nBits=" + std::string(300, 'b'));
    // Each % in the credits becomes a line break, so %% leaves an empty line; other texts keep
    // theirs.
    EXPECT_EQ(config.Text(DialogText::AboutCredits), "A\nB\n\nC");
    EXPECT_EQ(config.Text(DialogText::Style24h), "100%");
    // The 300 characters are cut to 255.
    EXPECT_EQ(config.Text(DialogText::Bits), std::string(255, 'b'));
    EXPECT_EQ(config.Text(DialogText::Ok), "text");
    EXPECT_EQ(config.defaults, SaverSettings());
    EXPECT_EQ(config.registryPath, "built in");
}

TEST(SaverConfig, OnlyHttpAndHttpsAreWebAddresses)
{
    for (const char* address : {"http://a.example", "HTTPS://a.example/b?c"})
        EXPECT_TRUE(IsWebAddress(address)) << address;
    for (const char* address :
         {"", "kavro", "http.exe", "file:///C:/a.exe", "\\\\host\\a.exe", "http://a\" --flag"})
        EXPECT_FALSE(IsWebAddress(address)) << address;
}

TEST(Registry, OnlyValuesThatAreAChoiceOverride)
{
    // Switches are stored as 1 for off and 2 for on, so 3 is ignored. Width 0 is ignored too, and
    // gamma keeps the low byte: 300 - 256 = 44.
    ResetRegistryKey(kKey, {{"ShowFPS", 3},
                            {"ShowTime", 1},
                            {"DigClock_24H", 2},
                            {"Width", 0},
                            {"GmCntrl", 300},
                            {"MusicVolume", 40}});
    SaverSettings settings{.iFSAA = 4};
    ReadRegistry(kKey, settings);
    EXPECT_EQ(settings,
              (SaverSettings{
                  .bShowTime = false, .iMasterVolume = 40, .iFSAA = 4, .bClock24H = true, .iGamma = 44}));
}

TEST(Registry, NoMultisamplingIsAChoiceThatIsKept)
{
    const SaverSettings chosen{.bShowFPS = true, .bSFX = false, .iWidth = 640, .iFSAA = 0};
    WriteRegistry(kKey, chosen);
    // Starting from 4 shows that the stored 0 is read; if it were taken for a missing value, 4
    // would remain.
    SaverSettings settings{.iFSAA = 4};
    ReadRegistry(kKey, settings);
    EXPECT_EQ(settings, chosen);
}
