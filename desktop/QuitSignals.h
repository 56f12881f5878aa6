#pragma once
// SIGTERM and SIGINT (a session logging out, Ctrl+C in a terminal) end the program the way a closed
// window does: the application's background step runs first, so every game keeps what it keeps
// when a phone sends it to the background.

namespace desktop {

/// Installs the handlers (without SA_RESTART, so a driver waiting for its next line wakes up; the
/// handler also puts standard input at its end, so a driver about to read gets no line).
void catchQuitSignals();
/// True once one of the signals arrived.
bool quitSignalled();

}  // namespace desktop
