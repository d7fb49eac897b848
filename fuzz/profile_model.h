// The in-memory settings file the settings target loads through; with profile_model sources in
// CMakeLists.txt the one place that names where it lives.
#pragma once
#include "tests/support/memory_profile.h"
