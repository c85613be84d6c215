// Holding a shipped program still at a chosen point of its work, for as long as a test needs, as a debugger
// does. Link e2e_support.
#pragma once

#include "tests/e2e/support/program.h"

/// A program that stops the first time that it calls `function`, a function of kernel32 that the test's own
/// process has at the same address, and stays stopped until Release or End: nothing of it runs meanwhile, so
/// a test meets it in that state however fast or slow the machine is. Debug events are handled by the thread
/// that made the object, and only in WaitUntilHeld and End.
class THeldProgram {
public:
    THeldProgram(const std::string& path, const std::string& arguments, const char* function);
    THeldProgram(const THeldProgram&) = delete;
    /// Ends it by force where it is, unless it was released.
    ~THeldProgram();

    /// Runs it up to the call; false when it ended, or did not get there in time, first.
    [[nodiscard]] bool WaitUntilHeld(int seconds = kPatienceSeconds);
    /// Makes the call and goes on as though it had never been held; the test no longer watches it.
    void Release();
    /// Ends it by force, without its doing one more step.
    void End();

    const TProgram& Program() const { return program_; }

private:
    /// The breakpoint: written at the first debug event, when the program has its system libraries.
    void Arm();
    void Detach();

    TProgram program_;
    uint8_t* const address_;
    uint8_t original_ = 0;
    bool armed_ = false;
    bool attached_ = true;
    /// The thread that stands at the call, while it is held.
    DWORD heldThread_ = 0;
};
