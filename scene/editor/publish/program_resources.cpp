#include "scene/editor/publish/program_resources.h"

#include "engine/base/win32.h"
#include "engine/system/media_pack.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr WORD kLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
const char* const kIconType = MAKEINTRESOURCEA(3);
const char* const kIconGroupType = MAKEINTRESOURCEA(14);

struct TResourceKey {
    /// A resource has either a name or, with the name empty, a number.
    std::string name;
    WORD number = 0;
    WORD language = kLanguage;

    const char* Id() const { return name.empty() ? MAKEINTRESOURCEA(number) : name.c_str(); }
};
using TResourceKeys = std::vector<TResourceKey>;

BOOL CALLBACK ListLanguage(HMODULE, LPCSTR, LPCSTR id, WORD language, LONG_PTR keys)
{
    reinterpret_cast<TResourceKeys*>(keys)->push_back(
        IS_INTRESOURCE(id) ? TResourceKey{"", LOWORD(id), language} : TResourceKey{id, 0, language});
    return TRUE;
}

BOOL CALLBACK ListName(HMODULE program, LPCSTR type, LPSTR id, LONG_PTR keys)
{
    EnumResourceLanguagesA(program, type, id, ListLanguage, keys);
    return TRUE;
}

TResourceKeys ListResources(const std::string& path, const char* type)
{
    TResourceKeys keys;
    if (const HMODULE program = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        EnumResourceNamesA(program, type, ListName, reinterpret_cast<LONG_PTR>(&keys));
        FreeLibrary(program);
    }
    return keys;
}

/// The changes reach the file with Commit, all or none.
class TResourceUpdate {
public:
    explicit TResourceUpdate(const std::string& path) : handle_(BeginUpdateResourceA(path.c_str(), FALSE)) {}
    TResourceUpdate(const TResourceUpdate&) = delete;
    ~TResourceUpdate()
    {
        if (handle_)
            EndUpdateResourceA(handle_, /*discard=*/TRUE);
    }

    void Put(const char* type, const TResourceKey& key, ByteView contents)
    {
        // A resource's size is 32 bits wide.
        ok_ = ok_ && contents.size() <= MAXDWORD &&
              UpdateResourceA(handle_, type, key.Id(), key.language, const_cast<uint8_t*>(contents.data()),
                              DWORD(contents.size()));
    }
    void Remove(const char* type, const TResourceKey& key) { Put(type, key, {}); }
    bool Commit() { return ok_ && EndUpdateResourceA(std::exchange(handle_, nullptr), /*discard=*/FALSE); }

private:
    HANDLE handle_;
    bool ok_ = handle_ != nullptr;
};

/// The shell shows a program's first group. Its old images stay, since other groups may share them.
void PutIcon(TResourceUpdate& update, const TResourceKeys& groups, const TResourceKeys& images,
             std::span<const TIconImage> icon)
{
    const TResourceKey group = groups.empty() ? TResourceKey{.number = 1} : groups.front();
    const WORD firstNumber =
        WORD(1 + (images.empty() ? 0 : std::ranges::max(images, {}, &TResourceKey::number).number));
    for (WORD number = firstNumber; const TIconImage& image : icon)
        update.Put(kIconType, {.number = number++, .language = group.language}, image.data);
    update.Put(kIconGroupType, group, IconGroupResource(icon, firstNumber));
}

} // namespace

bool HasRoomToStore(uint64_t programSize, size_t packSize)
{
    // Beside the pack, the update holds a copy of the data it is given and lays out the new file in a buffer
    // of its own: two more blocks of the program's and the pack's size, which must fit at once. (Measured
    // under Wine: asking for a third refuses packs that do publish.)
    constexpr int kBlocks = 2;
    std::array<void*, kBlocks> blocks{};
    const uint64_t blockSize = programSize + packSize;
    bool room = blockSize <= SIZE_MAX;
    for (void*& block : blocks)
        room =
            room && (block = VirtualAlloc(nullptr, size_t(blockSize), MEM_RESERVE, PAGE_NOACCESS)) != nullptr;
    for (void* block : blocks)
        if (block)
            VirtualFree(block, 0, MEM_RELEASE);
    return room;
}

bool WriteProgramResources(const std::string& path, ByteView pack, std::span<const TIconImage> icon)
{
    const TResourceKeys packs = ListResources(path, kMediaResourceType);
    const TResourceKeys groups = ListResources(path, kIconGroupType);
    const TResourceKeys images = ListResources(path, kIconType);

    TResourceUpdate update(path);
    // A pack in another language would not be replaced, and might be the one that is found.
    for (const TResourceKey& old : packs)
        if (old.number == kMediaResourceId && old.language != kLanguage)
            update.Remove(kMediaResourceType, old);
    update.Put(kMediaResourceType, {.number = kMediaResourceId}, pack);
    if (!icon.empty())
        PutIcon(update, groups, images, icon);
    return update.Commit();
}
