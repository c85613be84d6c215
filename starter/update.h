#pragma once

#include <string>

/// The files of a Saverdock installation.
struct TInstallation {
    explicit TInstallation(const std::string& folder)
        : program(folder + "\\Data\\Manager.exe"), update(folder + "\\Update\\Manager.exe"),
          settings(folder + "\\Data\\settings\\local.xml")
    {
    }

    std::string program, update, settings;
};

/// Whether the settings call an update ready, and its file is there.
bool UpdateIsPending(const TInstallation& installation);

/// Replaces the program and deletes the update, trying for 25 seconds since the program may still be closing.
/// After a failure both files are as they were.
bool ApplyUpdate(const TInstallation& installation);
