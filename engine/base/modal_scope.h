// Message boxes and dialogs run message loops of their own, in which the program's windows still get their
// messages: a close of the window, for one, would otherwise raise its own box inside the one that is up.
#pragma once

/// While one lives, a box or a dialog is up. What would raise a box of its own then waits until none lives:
/// the tools hold back a close of their window.
class TModalScope {
public:
    TModalScope() { ++open_; }
    TModalScope(const TModalScope&) = delete;
    TModalScope& operator=(const TModalScope&) = delete;
    ~TModalScope() { --open_; }

    static bool IsAnyOpen() { return open_ > 0; }

    /// Set at the start of a program that nobody attends, such as a batch job, which would wait for ever on a
    /// box that nobody closes: no box is shown from then on. The program logs what it would have said.
    static void SetUnattended() { unattended_ = true; }
    static bool IsUnattended() { return unattended_; }

private:
    static inline int open_ = 0;
    static inline bool unattended_ = false;
};
