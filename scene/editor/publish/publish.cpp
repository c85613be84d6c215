// TSceneManager's publishing and export. Both check and read all that they can before they write anything,
// and publishing replaces the earlier output only once the new one is complete.
#include "engine/base/log.h"
#include "engine/base/win32.h"
#include "engine/formats/rar_writer.h"
#include "engine/system/files.h"
#include "scene/editor/publish/output_folder.h"
#include "scene/editor/publish/paths.h"
#include "scene/editor/publish/program_resources.h"
#include "scene/editor/publish/publish_ini.h"
#include "scene/scene_manager.h"

namespace {

constexpr auto Failure = TOutputResult::Failure;

/// The screensaver without a pack, under the current directory.
constexpr char kBareSaver[] = "\\Data\\Bin\\Saver.scr";

TOutputResult CheckSavedScene(const TSceneManager& scene)
{
    if (scene.SceneFile.empty())
        return Failure("The scene has no file yet: save it first.");
    if (!FileExists(scene.ScenePath()))
        return Failure("The scene's file " + scene.SceneFile + " is gone: save it again.");
    return {};
}

uint64_t FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
               ? uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow
               : 0;
}

TOutputResult CheckOutputFolder(const std::string& folder, const TMediaList& sources)
{
    if (const TMediaFile* victim = sources.FindSourceIn(folder))
        return Failure("The output folder " + folder + " cannot be emptied: it holds " + victim->source +
                       ".");
    return {};
}

/// One run of PublishSaver. Each step needs those before it.
class TPublication {
public:
    TPublication(const std::string& iniPath, const std::string& scenePath);

    TOutputResult Run();

private:
    TOutputResult CheckOutput();
    TOutputResult ReadProgramAndIcon();
    TOutputResult Pack();
    TOutputResult Write();

    const std::string iniPath_;
    const TPublishIni ini_;
    TMediaList media_;
    /// Below the INI's folder.
    std::string outFolder_;
    Bytes program_;
    std::vector<TIconImage> icon_;
    TRarWriter pack_;
    int missingFiles_ = 0;
};

TPublication::TPublication(const std::string& iniPath, const std::string& scenePath)
    : iniPath_(iniPath), ini_(TPublishIni::Read(iniPath))
{
    media_.Add(scenePath, "Data\\scene.xml");
    for (const TMediaFile& file : ini_.shellFiles)
        media_.Add(file.source, file.name);
    media_.AddSceneMedia(scenePath);
    media_.AddEffects();
}

TOutputResult TPublication::Run()
{
    for (const auto step : {&TPublication::CheckOutput, &TPublication::ReadProgramAndIcon,
                            &TPublication::Pack, &TPublication::Write})
        if (TOutputResult result = (this->*step)(); !result)
            return result;
    return {.missingFiles = missingFiles_};
}

TOutputResult TPublication::CheckOutput()
{
    if (!FileExists(iniPath_))
        return Failure("The publishing settings " + iniPath_ + " do not exist.");
    const std::optional<std::string> folder = ConfinedPath(ini_.outDirectory);
    if (!folder)
        return Failure("OutDirectory must name a folder inside " + ini_.folder + ", and \"" +
                       ini_.outDirectory + "\" does not.");
    if (ConfinedPath(ini_.saverFileName) != FileNameOf(ini_.saverFileName))
        return Failure("SaverFileName must be a plain file name, and \"" + ini_.saverFileName + "\" is not.");
    outFolder_ = *folder;

    TMediaList sources = media_;
    sources.Add(CurrentDirectory() + kBareSaver, "program");
    sources.Add(ini_.icon, "icon");
    return CheckOutputFolder(ini_.folder + outFolder_, sources);
}

TOutputResult TPublication::ReadProgramAndIcon()
{
    const std::string programPath = CurrentDirectory() + kBareSaver;
    program_ = ReadFileBytes(programPath).value_or(Bytes());
    if (program_.empty())
        return Failure("The screensaver program " + programPath + " cannot be read.");

    const std::optional<Bytes> iconFile = ReadFileBytes(ini_.icon);
    if (!iconFile) {
        g_TextLog.Write("Missing file, left out: %s", ini_.icon.c_str());
        ++missingFiles_;
        return {};
    }
    icon_ = ParseIconFile(*iconFile).value_or(icon_);
    return icon_.empty() ? Failure(ini_.icon + " is not an icon file.") : TOutputResult();
}

TOutputResult TPublication::Pack()
{
    missingFiles_ += media_.DropUnusable();
    for (const TMediaFile& file : media_.Files())
        if (const std::optional<Bytes> contents = ReadFileBytes(file.source);
            !contents || !pack_.Add(file.name, *contents))
            return Failure(file.source + " cannot be packed.");
    return {};
}

TOutputResult TPublication::Write()
{
    TOutputFolder output(ini_.folder, outFolder_);
    const std::string saver = output.Path() + "\\" + ini_.saverFileName;
    const std::string newSaver = output.NewFile(ini_.saverFileName);
    // Each step says how many bytes it wanted to add when it failed.
    const auto failure = [&](const std::string& text, uint64_t bytes) {
        const DWORD error = GetLastError();
        DeleteFileA(newSaver.c_str()); // so that the room left is what there was before the step
        return Failure(text + WriteFailureEnding(output.Path(), bytes, error));
    };

    const std::optional<Bytes> settings = ReadFileBytes(ini_.settings);
    if (!output || (settings && !WriteFileBytes(output.NewFile("settings.txt"), *settings)))
        return failure("The output folder " + output.Path() + " cannot be written to",
                       settings ? settings->size() : 0);
    if (!WriteFileBytes(newSaver, program_))
        return failure(saver + " cannot be written", program_.size());
    if (!WriteProgramResources(newSaver, pack_.Data(), icon_))
        return failure("The scene and the icon cannot be stored in " + saver,
                       program_.size() + pack_.Data().size());
    if (!output.Commit())
        return Failure("The earlier files in " + output.Path() +
                       " cannot be replaced: one of them is in use.");
    g_TextLog.Write("Published %s", saver.c_str());
    return {};
}

} // namespace

TOutputResult TSceneManager::PublishSaver(const std::string& iniPath) const
{
    const TOutputResult saved = CheckSavedScene(*this);
    return saved ? TPublication(iniPath, ScenePath()).Run() : saved;
}

TOutputResult TSceneManager::ExportSceneData() const
{
    if (TOutputResult saved = CheckSavedScene(*this); !saved)
        return saved;
    TMediaList media;
    media.Add(ScenePath(), "Data\\Scenes\\" + SceneFile);
    media.AddSceneMedia(ScenePath());
    if (TOutputResult deletable = CheckOutputFolder(CurrentDirectory() + "\\Out", media); !deletable)
        return deletable;

    const int missingFiles = media.DropUnusable();
    TOutputFolder output(CurrentDirectory() + "\\", "Out");
    for (const TMediaFile& file : media.Files()) {
        const std::string name = *ConfinedPath(file.name), target = output.Path() + "\\" + name;
        if (!output ||
            !CopyFileA(file.source.c_str(), output.NewFile(name).c_str(), /*failIfExists=*/FALSE)) {
            const DWORD error = GetLastError();
            return Failure(file.source + " cannot be copied to " + target +
                           WriteFailureEnding(output.Path(), FileSize(file.source), error));
        }
    }
    if (!output.Commit())
        return Failure("The earlier files in " + output.Path() +
                       " cannot be replaced: one of them is in use.");
    return {.missingFiles = missingFiles};
}
