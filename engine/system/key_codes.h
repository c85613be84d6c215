// The DIK_ scan codes that TInput's queries take.
#pragma once

#include "engine/base/win32.h"

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>
