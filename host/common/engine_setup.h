#pragma once
// Points the engine's services at what the flags chose: writable and asset folders, random seed,
// date, language, analytics endpoint and frame size.

#include <string>

#include "host_options.h"

/// Applies the options; the reason when one cannot be used (the program then exits with kExitUsage).
std::string setUpEngine(const HostOptions& options);
