#pragma once

#include "engine/base/bytes.h"
#include "engine/base/text.h"

/// The text log. Lines written while it is closed or disabled are dropped. Main thread only.
class TLog {
public:
    /// Starts the file anew. When another program writes that file, a numbered one takes its place:
    /// "Log 2.txt" beside "Log.txt", up to 9. When none can be created the user is told, unless nobody
    /// attends the program (TModalScope::IsUnattended), and the log stays closed.
    void Open(const std::string& fileName);
    /// One line, cut to 16380 characters. Pass texts from outside the program through "%s".
    void Write(const char* format, ...) VEIL_PRINTF(2, 3);
    void Close();

    bool Enabled = true;

private:
    TFilePtr file_;
};

extern constinit TLog g_TextLog;
