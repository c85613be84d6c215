#pragma once

#include "shell/command_line.h"

/// Decides which window messages ask for the end of the show.
class TExitRules {
public:
    /// Counts mouse moves, so it is to see each message once.
    bool AsksToExit(UINT message, WPARAM wParam);
    /// Makes the mouse's allowance whole again.
    void Rearm() { movesLeft_ = kMoveAllowance; }

    SaverMode Mode = ModeConfig;
    bool ExitOnMouseMove = false;
    bool PasswordProtected = false;

private:
    /// Windows reports moves that never happened, and a desk can be bumped.
    static constexpr int kMoveAllowance = 65;

    bool SpendMove();

    int movesLeft_ = kMoveAllowance;
};
