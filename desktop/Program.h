#pragma once
// The program around the application: resources, writable folder, seeds, the stand-in activity,
// the host (headless, offscreen or window) and what runs on it (a script, N frames, or play).

#include <memory>

#include "desktop/CommandLine.h"
#include "engine/backends/headless/HeadlessBackend.h"

namespace tw {
class Application;
}

namespace desktop {

class StandInActivity;

// The pieces every front end (this program, the web page) starts the collection with.
/// The resource root and the writable folder; false (with a message on standard error) when unusable.
bool setUpFiles(const Options& options);
/// The collection, or the demo (--demo, or a build without the hub).
std::unique_ptr<tw::Application> makeApplication(const Options& options);
/// The stand-in activity with the options' ads and videos, registered with the native bridge.
std::unique_ptr<StandInActivity> startActivity(const Options& options);
/// The fixed frame clock of scripted runs.
tw::HeadlessBackend::Options frameClock(const Options& options);

/// Exit codes: 0 done, 1 failed while running, 2 could not start (bad setup, no display, or another
/// copy holds the data folder).
int runProgram(const Options& options);

}  // namespace desktop
