// <d3d9.h>, on top of our own <windows.h>.
#pragma once

#include "engine/base/com_ptr.h"
#include "engine/base/win32.h"

#include <d3d9.h>
