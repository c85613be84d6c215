#pragma once

#include "engine/base/bytes.h"

/// The folder that a baker fills. A baker that cannot write says so and exits with 1.
class TBakeOutput {
public:
    /// From the arguments of main: the folder is the only one.
    TBakeOutput(int argc, char** argv);

    /// Where a file such as "Data/GUI/Font.tga" goes; its folder is created.
    std::string PathOf(std::string_view name) const;
    void Write(std::string_view name, ByteView bytes) const;

private:
    std::string folder_;
};

[[noreturn]] void FailBake(const std::string& why);
