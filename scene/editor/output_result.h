#pragma once

#include <string>

/// How publishing, exporting or capturing ended.
struct [[nodiscard]] TOutputResult {
    /// Also writes `error` to the log.
    static TOutputResult Failure(std::string error);

    explicit operator bool() const { return error.empty(); }

    /// What failed, as a sentence for the user; empty on success.
    std::string error;
    /// Source files that were not there. The log names them, and the output was made without them.
    int missingFiles = 0;
};
