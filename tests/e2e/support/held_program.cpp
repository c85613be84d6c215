#include "tests/e2e/support/held_program.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

uint8_t* FunctionAddress(const char* function)
{
    return reinterpret_cast<uint8_t*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), function));
}

/// A debug event passes on to the program: what it says of the program is of no use here.
DWORD Handle(const DEBUG_EVENT& event)
{
    switch (event.dwDebugEventCode) {
    case CREATE_PROCESS_DEBUG_EVENT:
        CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
    case LOAD_DLL_DEBUG_EVENT:
        CloseHandle(event.u.LoadDll.hFile);
        break;
    case EXCEPTION_DEBUG_EVENT:
        // The program's own handlers take what is not the test's.
        return DBG_EXCEPTION_NOT_HANDLED;
    default:
        break;
    }
    return DBG_CONTINUE;
}

} // namespace

THeldProgram::THeldProgram(const std::string& path, const std::string& arguments, const char* function)
    : program_(path, arguments, DEBUG_ONLY_THIS_PROCESS), address_(FunctionAddress(function))
{
    EXPECT_NE(address_, nullptr) << function;
}

THeldProgram::~THeldProgram()
{
    if (attached_)
        End();
}

void THeldProgram::Arm()
{
    // Both processes are of one build, and Windows loads a system library at one address for all of them:
    // the same bytes there show that it did.
    std::array<uint8_t, 16> theirs{};
    SIZE_T count = 0;
    const HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, program_.Id());
    const bool read = ReadProcessMemory(process, address_, theirs.data(), theirs.size(), &count);
    EXPECT_TRUE(read && std::equal(theirs.begin(), theirs.end(), address_))
        << "the program's kernel32 lies elsewhere";
    original_ = theirs[0];
    constexpr uint8_t kBreakpoint = 0xCC; // int 3
    EXPECT_TRUE(WriteProcessMemory(process, address_, &kBreakpoint, 1, &count));
    FlushInstructionCache(process, address_, 1);
    CloseHandle(process);
    armed_ = true;
}

bool THeldProgram::WaitUntilHeld(int seconds)
{
    if (!address_ || !attached_)
        return false;
    const DWORD start = GetTickCount();
    while (heldThread_ == 0) {
        DEBUG_EVENT event{};
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed > DWORD(seconds) * 1000 || !WaitForDebugEvent(&event, DWORD(seconds) * 1000 - elapsed))
            return false;
        DWORD status = Handle(event);
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT &&
            event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
            if (!armed_) {
                // The one that every debugged program gives once its libraries are loaded.
                Arm();
                status = DBG_CONTINUE;
            } else if (event.u.Exception.ExceptionRecord.ExceptionAddress == address_) {
                heldThread_ = event.dwThreadId;
                return true; // the event is left unanswered, and the program stands
            }
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            attached_ = false;
            return false;
        }
    }
    return true;
}

void THeldProgram::Release()
{
    if (!attached_)
        return;
    const HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, program_.Id());
    SIZE_T count = 0;
    if (armed_) {
        EXPECT_TRUE(WriteProcessMemory(process, address_, &original_, 1, &count));
        FlushInstructionCache(process, address_, 1);
    }
    CloseHandle(process);
    if (heldThread_ != 0) {
        // The thread stands just past the breakpoint: it makes the call from its start.
        const HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, heldThread_);
        CONTEXT context{.ContextFlags = CONTEXT_CONTROL};
        EXPECT_TRUE(GetThreadContext(thread, &context));
#ifdef _WIN64
        --context.Rip;
#else
        --context.Eip;
#endif
        EXPECT_TRUE(SetThreadContext(thread, &context));
        CloseHandle(thread);
        ContinueDebugEvent(program_.Id(), heldThread_, DBG_CONTINUE);
        heldThread_ = 0;
    }
    Detach();
}

void THeldProgram::Detach()
{
    DebugSetProcessKillOnExit(FALSE);
    EXPECT_TRUE(DebugActiveProcessStop(program_.Id()));
    attached_ = false;
}

void THeldProgram::End()
{
    if (!attached_)
        return;
    const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, program_.Id());
    TerminateProcess(process, 1);
    CloseHandle(process);
    if (heldThread_ != 0)
        ContinueDebugEvent(program_.Id(), heldThread_, DBG_CONTINUE);
    heldThread_ = 0;
    // Its last events, up to its end, which the system tells only to a debugger that answers.
    for (DEBUG_EVENT event{}; WaitForDebugEvent(&event, kPatienceSeconds * 1000);) {
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, Handle(event));
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            break;
    }
    attached_ = false;
}
