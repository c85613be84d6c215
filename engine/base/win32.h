// <windows.h>, without the macros that would rename our own functions. Include this in its place.
#pragma once

#include <windows.h>

#undef DrawText
#undef GetObject
#undef near
#undef far
#undef NEAR
#undef FAR
#define NEAR
#define FAR
