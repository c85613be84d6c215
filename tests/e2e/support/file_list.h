// What a program's open or save dialog lists.
#pragma once

#include "engine/base/win32.h"

#include <string>
#include <vector>

/// Puts `name` into the dialog's file name box, as if it had been typed there.
void SetFileName(HWND dialog, const char* name);

/// The names in the file list of that dialog, folders among them, sorted, once the list has been filled.
std::vector<std::string> ListedNames(HWND dialog);

/// The names of a folder's subfolders and of its files of that extension (".xml"), sorted: what a
/// dialog that filters by the extension lists.
std::vector<std::string> FoldersAndFilesOf(const std::string& folder, std::string_view extension);
