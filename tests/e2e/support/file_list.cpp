/*
 * Fills in and reads a file dialog of another process through window messages. ListedNames finds
 * the dialog's list view, waits until it has items, and asks for one text at a time: a request
 * goes into memory allocated in the other process, a message makes the control answer there, and
 * the answer is copied back. FoldersAndFilesOf builds a list from the disk instead. Both sort
 * their names the same way, so a test can compare the two directly.
 */
#include "tests/e2e/support/file_list.h"

#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/support/desktop.h"

#include <algorithm>
#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

namespace {

constexpr int kMaxName = 260;

BOOL CALLBACK TakeListView(HWND child, LPARAM result)
{
    // Longer class names are cut to 31 characters, which cannot turn them into the list view's
    // shorter one.
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::string_view(name) != WC_LISTVIEWA)
        return TRUE;
    *reinterpret_cast<HWND*>(result) = child;
    // Ends the enumeration, so the first list view found is the one kept.
    return FALSE;
}

HWND FindListView(HWND dialog)
{
    HWND found = nullptr;
    EnumChildWindows(dialog, TakeListView, reinterpret_cast<LPARAM>(&found));
    return found;
}

/// The list lives in the other process, so its texts are asked for into memory of that process.
class TRemoteBuffer {
public:
    // Address() stays null when the process cannot be opened or the allocation fails, so check it
    // before Write or Read.
    TRemoteBuffer(HWND window, size_t size)
    {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        if (process_)
            address_ =
                static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    TRemoteBuffer(const TRemoteBuffer&) = delete;
    ~TRemoteBuffer()
    {
        // The memory goes first, because freeing it needs the process handle.
        if (address_)
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_)
            CloseHandle(process_);
    }

    char* Address() const { return address_; }
    bool Write(size_t offset, const void* data, size_t size) const
    {
        return WriteProcessMemory(process_, address_ + offset, data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size) const
    {
        return ReadProcessMemory(process_, address_ + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    char* address_ = nullptr;
};

} // namespace

void SetFileName(HWND dialog, const char* name)
{
    // An open or save dialog of the explorer's kind has a combo box there, an older one an edit box.
    const HWND box = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    // The system carries the text of WM_SETTEXT across processes itself, so a pointer of this
    // process will do here.
    SendAndWait(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
}

std::vector<std::string> ListedNames(HWND dialog)
{
    HWND list = nullptr;
    // Captures `list` by reference and so asks whichever window the wait below found last.
    const auto count = [&] { return int(SendAndWait(list, LVM_GETITEMCOUNT, 0, 0)); };
    // The list is filled once the dialog shows the start folder.
    if (!WaitUntil([&] { return (list = FindListView(dialog)) && count() > 0; })) {
        ADD_FAILURE() << "the dialog lists nothing";
        return {};
    }
    // One block holds the request at offset 0 and, right behind it, room for 259 characters and
    // the terminator.
    const TRemoteBuffer buffer(list, sizeof(LVITEMA) + kMaxName);
    if (!buffer.Address()) {
        ADD_FAILURE() << "cannot read the dialog's list: error " << GetLastError();
        return {};
    }
    std::vector<std::string> names;
    for (int i = 0, items = count(); i < items; ++i) {
        // The control follows pszText in its own address space, so it must point into the remote
        // block, not into `name`.
        LVITEMA item{.mask = LVIF_TEXT,
                     .iItem = i,
                     .pszText = buffer.Address() + sizeof(LVITEMA),
                     .cchTextMax = kMaxName};
        std::string name(kMaxName, '\0');
        if (!buffer.Write(0, &item, sizeof item) ||
            SendAndWait(list, LVM_GETITEMTEXTA, WPARAM(i), LPARAM(buffer.Address())) < 0 ||
            !buffer.Read(sizeof(LVITEMA), name.data(), name.size()))
            ADD_FAILURE() << "cannot read item " << i << " of the dialog's list";
        // Going through c_str() cuts the 260-character buffer at its first zero; otherwise the
        // padding would become part of the name.
        names.emplace_back(name.c_str());
    }
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> FoldersAndFilesOf(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> names;
    for (const std::string& name : FolderEntries(folder)) {
        const DWORD attributes = GetFileAttributesA((folder + "\\" + name).c_str());
        const bool isFolder =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        // A folder passes whatever it is called. The extension is compared without its dot.
        if (isFolder || EqualsNoCase(ExtensionOf(name), DropFirstChar(extension)))
            names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}
