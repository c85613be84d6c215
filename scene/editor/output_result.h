#pragma once

#include <string>

/// How publishing, exporting or capturing ended.
struct [[nodiscard]] TOutputResult {
    /// Also writes `error` to the log.
    static TOutputResult Failure(std::string error);

    explicit operator bool() const { return error.empty(); }

    /// What failed, as a sentence for the user; empty on success.
    std::string error;
    /// Source files that were not there, or were not what their names say. The log names them, and the output
    /// was made without them.
    int missingFiles = 0;
    /// Nodes of the scene that the screensaver leaves out, as the editor does, since their values are refused
    /// (TNode_Desc::RefusalOf). The log names them.
    int leftOutNodes = 0;
};
