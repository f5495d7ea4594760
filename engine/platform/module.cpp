// SPDX-License-Identifier: MIT
// The module that a program opens to reach ICU and Gumbo only when a run
// needs them: its one exported symbol hands out the native platform.
#include "platform/native.h"

extern "C" __attribute__((visibility("default"))) const lumorra::Platform*
lumorra_native_platform() {
    return &lumorra::NativePlatform();
}
