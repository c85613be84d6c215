// TSceneManager's publishing and export. Both check and read all that they can before they write anything,
// and publishing replaces the earlier output only once the new one is complete.
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/win32.h"
#include "engine/formats/rar_writer.h"
#include "engine/system/files.h"
#include "scene/editor/publish/output_folder.h"
#include "scene/editor/publish/paths.h"
#include "scene/editor/publish/program_resources.h"
#include "scene/editor/publish/publish_ini.h"
#include "scene/scene_manager.h"

#include <new>

namespace {

constexpr auto Failure = TOutputResult::Failure;

/// The screensaver without a pack, under the current directory.
constexpr char kBareSaver[] = "\\Data\\Bin\\Saver.scr";
/// Publishing settings are taken only from here, below the current directory, so that the folders that they
/// name lie inside it too.
constexpr char kSettingsFolder[] = "\\SaverData";
/// The copy of the screensaver's settings that is left beside it.
constexpr char kSettingsCopy[] = "settings.txt";

/// The resource update cannot write a program of 2 GB or more: under Wine it ends the editor with a page
/// fault (measured: 4 KB less is written and loads).
constexpr uint64_t kLargestProgram = uint64_t{1} << 31;
/// A margin below that limit beside what the stored program is counted to take. Generous: with the pack
/// alone, the program grew by the pack's size and no more.
constexpr uint64_t kResourceOverhead = 64 * 1024;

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

std::string Megabytes(uint64_t bytes)
{
    return Format("%.1f MB", double(bytes) / (1024.0 * 1024.0));
}

/// The size of the program file once the resource update has stored the pack and the icon in it: beside them,
/// it holds the tables that lead to each resource, and the padding that aligns each resource and the
/// sections.
uint64_t StoredProgramSize(uint64_t programSize, uint64_t packSize, std::span<const TIconImage> icon)
{
    // Measured under Wine: a few hundred bytes. A page is room for those tables and a few alignments.
    constexpr uint64_t kLayout = 4096;
    uint64_t size = programSize + packSize + IconGroupResource(icon, 1).size() + kLayout;
    for (const TIconImage& image : icon)
        size += image.data.size();
    return size;
}

TOutputResult CommitFailure(const TOutputFolder& output, TOutputFolder::TCommit commit)
{
    const std::string refused =
        "The earlier files in " + output.Path() + " cannot be replaced: one of them is in use.";
    if (commit == TOutputFolder::TCommit::Refused)
        return Failure(refused);
    return Failure(refused + " Some of them could not be moved back, and are in " + output.ReplacedFolder() +
                   ".");
}

TOutputResult BusyFolder(const TOutputFolder& output)
{
    return Failure("Another publish or export is writing into " + output.Path() +
                   " at this moment. Try again once it has ended.");
}

TOutputResult CheckOutputFolder(const std::string& folder, const TMediaList& sources)
{
    if (const TMediaFile* victim = sources.FindSourceIn(folder))
        return Failure("The output folder " + folder + " cannot be emptied: it holds " + victim->source +
                       ".");
    return {};
}

/// Whether Windows takes a file of that name, whatever its extension, for one of its devices.
bool IsDeviceName(std::string_view name)
{
    // Blanks between the device's name and the extension do not make it another name.
    std::string_view stem = name.substr(0, name.find('.'));
    stem = stem.substr(0, stem.find_last_not_of(' ') + 1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (EqualsNoCase(stem, device))
            return true;
    return stem.size() == 4 &&
           (EqualsNoCase(stem.substr(0, 3), "COM") || EqualsNoCase(stem.substr(0, 3), "LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

/// The output folder gives some names to files of its own, which the screensaver must not take, and Windows
/// keeps others for its devices. Windows drops the dots and blanks at the end of a name, and ignores its
/// case.
TOutputResult CheckSaverName(const std::string& name)
{
    const std::string_view stored = std::string_view(name).substr(0, name.find_last_not_of(". ") + 1);
    if (IsDeviceName(stored))
        return Failure("SaverFileName cannot be \"" + name + "\": Windows keeps that name for a device.");
    if (EqualsNoCase(stored, kSettingsCopy))
        return Failure("SaverFileName cannot be \"" + name +
                       "\": the screensaver's settings are put beside it as " + kSettingsCopy + ".");
    if (TOutputFolder::IsWorkFolderName(name))
        return Failure("SaverFileName cannot be \"" + name +
                       "\": the output folder gives that name to a folder of its own while it is written.");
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
    TOutputResult OutOfMemory() const;

    const std::string iniPath_;
    const TPublishIni ini_;
    TMediaList media_;
    /// Below the INI's folder.
    std::string outFolder_;
    std::string programPath_;
    uint64_t programSize_ = 0;
    std::vector<TIconImage> icon_;
    /// What the pack will hold, once Pack has counted it.
    uint64_t packSize_ = 0;
    TRarWriter pack_;
    int missingFiles_ = 0;
    /// Those of the saved scene that the screensaver will leave out.
    std::vector<std::string> refusedNodes_;
};

TPublication::TPublication(const std::string& iniPath, const std::string& scenePath)
    : iniPath_(iniPath), ini_(TPublishIni::Read(iniPath))
{
    media_.Add(scenePath, "Data\\scene.xml");
    for (const TMediaFile& file : ini_.shellFiles)
        media_.Add(file.source, file.name);
    media_.AddSceneMedia(scenePath);
    media_.AddEffects();
    refusedNodes_ = TSceneManager::RefusedNodesIn(scenePath);
}

TOutputResult TPublication::Run()
{
    // The pack is held whole in memory, as the resource update takes it, and that update copies it; a 32-bit
    // editor may not find the room. Leaving a step by the exception deletes what it wrote.
    try {
        for (const auto step : {&TPublication::CheckOutput, &TPublication::ReadProgramAndIcon,
                                &TPublication::Pack, &TPublication::Write})
            if (TOutputResult result = (this->*step)(); !result)
                return result;
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
    return {.missingFiles = missingFiles_, .leftOutNodes = int(refusedNodes_.size())};
}

TOutputResult TPublication::OutOfMemory() const
{
    const std::string files = packSize_ > 0 ? " for its " + Megabytes(packSize_) + " of files" : "";
    return Failure("The screensaver cannot be made: there is not enough memory" + files + ".");
}

TOutputResult TPublication::CheckOutput()
{
    if (!FileExists(iniPath_))
        return Failure("The publishing settings " + iniPath_ + " do not exist.");
    if (const std::string settings = CurrentDirectory() + kSettingsFolder;
        !IsInsideFolder(iniPath_, settings))
        return Failure("The publishing settings " + iniPath_ + " lie outside " + settings +
                       ", and are taken only from there: move them into it.");
    const std::optional<std::string> folder = ConfinedPath(ini_.outDirectory);
    if (!folder)
        return Failure("OutDirectory must name a folder inside " + ini_.folder + ", and \"" +
                       ini_.outDirectory + "\" does not.");
    if (ConfinedPath(ini_.saverFileName) != FileNameOf(ini_.saverFileName))
        return Failure("SaverFileName must be a plain file name, and \"" + ini_.saverFileName + "\" is not.");
    if (TOutputResult named = CheckSaverName(ini_.saverFileName); !named)
        return named;
    outFolder_ = *folder;

    TMediaList sources = media_;
    sources.Add(CurrentDirectory() + kBareSaver, "program");
    sources.Add(ini_.icon, "icon");
    return CheckOutputFolder(ini_.folder + outFolder_, sources);
}

TOutputResult TPublication::ReadProgramAndIcon()
{
    programPath_ = CurrentDirectory() + kBareSaver;
    programSize_ = FileSize(programPath_);
    if (programSize_ == 0)
        return Failure("The screensaver program " + programPath_ + " cannot be read.");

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
    for (const std::string& node : refusedNodes_)
        g_TextLog.Write("Left out of the screensaver: %s.", node.c_str());
    packSize_ = pack_.Data().size();
    for (const TMediaFile& file : media_.Files()) {
        const uint64_t size = FileSize(file.source);
        if (size > TRarWriter::kLargestContents)
            return Failure(file.source + " cannot be packed: a file in the pack can hold at most " +
                           Megabytes(TRarWriter::kLargestContents) + ".");
        packSize_ += TRarWriter::MemberSize(file.name, size);
    }
    // Refused before any of it is read. This also keeps the resource's size within its 32 bits.
    if (const uint64_t program = StoredProgramSize(programSize_, packSize_, icon_) + kResourceOverhead;
        program >= kLargestProgram)
        return Failure("The screensaver cannot be made: with its " + Megabytes(packSize_) +
                       " of files it would take " + Megabytes(program) +
                       ", and a screensaver must be smaller than " + Megabytes(kLargestProgram) + ".");
    pack_.Reserve(packSize_);
    for (const TMediaFile& file : media_.Files())
        if (!pack_.AddFile(file.name, file.source))
            return Failure(file.source + " cannot be packed.");
    if (!HasRoomToStore(programSize_, pack_.Data().size()))
        throw std::bad_alloc();
    return {};
}

TOutputResult TPublication::Write()
{
    TOutputFolder output(ini_.folder, outFolder_);
    if (output.Busy())
        return BusyFolder(output);
    const std::string saver = output.Path() + "\\" + ini_.saverFileName;
    const std::string newSaver = output.NewFile(ini_.saverFileName);
    const bool hasSettings = FileExists(ini_.settings);
    const uint64_t settingsSize = hasSettings ? FileSize(ini_.settings) : 0;
    const uint64_t storedSize = StoredProgramSize(programSize_, pack_.Data().size(), icon_);
    const uint64_t needed = settingsSize + storedSize;
    // Each step says how many bytes it wanted to add when it failed.
    const auto failure = [&](const std::string& text, uint64_t bytes) {
        const DWORD error = GetLastError();
        DeleteFileA(newSaver.c_str()); // so that the room left is what there was before the step
        return Failure(text + WriteFailureEnding(output.Path(), bytes, needed, error));
    };

    if (!output || (hasSettings && !CopyWritableFile(ini_.settings, output.NewFile(kSettingsCopy))))
        return failure("The output folder " + output.Path() + " cannot be written to", settingsSize);
    if (!CopyWritableFile(programPath_, newSaver))
        return failure(saver + " cannot be written", programSize_);
    if (!WriteProgramResources(newSaver, pack_.Data(), icon_))
        return failure("The scene and the icon cannot be stored in " + saver, storedSize);
    if (const TOutputFolder::TCommit commit = output.Commit(); commit != TOutputFolder::TCommit::Done)
        return CommitFailure(output, commit);
    g_TextLog.Write("Published %s", saver.c_str());
    return {};
}

} // namespace

TOutputResult TSceneManager::PublishSaver(const std::string& iniPath) const
{
    const TOutputResult saved = CheckSavedScene(*this);
    if (!saved)
        return saved;
    try {
        return TPublication(iniPath, ScenePath()).Run();
    } catch (const std::bad_alloc&) {
        return Failure("The screensaver cannot be made: there is not enough memory.");
    }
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
    uint64_t needed = 0;
    for (const TMediaFile& file : media.Files())
        needed += FileSize(file.source);
    TOutputFolder output(CurrentDirectory() + "\\", "Out");
    if (output.Busy())
        return BusyFolder(output);
    for (const TMediaFile& file : media.Files()) {
        const std::string name = *ConfinedPath(file.name), target = output.Path() + "\\" + name;
        if (!output || !CopyWritableFile(file.source, output.NewFile(name))) {
            const DWORD error = GetLastError();
            return Failure(file.source + " cannot be copied to " + target +
                           WriteFailureEnding(output.Path(), FileSize(file.source), needed, error));
        }
    }
    if (const TOutputFolder::TCommit commit = output.Commit(); commit != TOutputFolder::TCommit::Done)
        return CommitFailure(output, commit);
    return {.missingFiles = missingFiles};
}
