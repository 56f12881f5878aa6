#pragma once
// The program around the application: resources, writable folder, seeds, the stand-in activity,
// the host (headless, offscreen or window) and what runs on it (a script, N frames, or play).

#include "desktop/CommandLine.h"

namespace desktop {

/// Exit codes: 0 done, 1 failed while running, 2 could not start (bad setup or no display).
int runProgram(const Options& options);

}  // namespace desktop
