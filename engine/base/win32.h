// <windows.h>, without the macros that would rename our own functions. Include this in its place.
#pragma once

#include <windows.h>

// It needs the macro "far", so it cannot be included later.
#include <mmsystem.h>

#undef DrawText
#undef GetObject
#undef near
#undef far
#undef NEAR
#undef FAR
#define NEAR
#define FAR
