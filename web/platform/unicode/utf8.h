// SPDX-License-Identifier: MIT
#pragma once
#include "../icu.h"
