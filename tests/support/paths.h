// Where tests find files. The results work on Linux and under Wine alike.
#pragma once

#include <string>
#include <string_view>

/// A file of the source tree or of its build folder: "content/SaverData/cfg/settings.txt".
std::string SourcePath(std::string_view relative);

/// A file made by another program: "rar/test_v2.rar". The samples lie beside the source tree and are not
/// part of it, so a test skips when HaveSamples() is false.
std::string SamplePath(std::string_view relative);
bool HaveSamples();
