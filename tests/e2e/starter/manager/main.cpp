// Stands where Saverdock's Manager.exe would. In the current directory it leaves its command line as
// "started.txt", and it runs for as long as "hold.txt" is there.
#include "engine/base/bytes.h"
#include "engine/base/win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (!WriteFileBytes("started.txt", AsBytes(GetCommandLineA())))
        return 2;
    while (GetFileAttributesA("hold.txt") != INVALID_FILE_ATTRIBUTES)
        Sleep(20);
    return 0;
}
