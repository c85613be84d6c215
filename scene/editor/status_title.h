// The control panel's title: the scene's file, whether it has changes that have not been saved, and what
// last happened to it.
#pragma once

#include <string_view>

/// `event`, such as "saved", stays in the title until the scene next changes.
void ShowStatus(std::string_view event = "");
/// Brings the title up to date after a frame in which the user did something. Comparing the scene costs a
/// few milliseconds, too much for every frame.
void RefreshStatusAfterInput();
