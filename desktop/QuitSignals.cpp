#include "desktop/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace desktop {

namespace {

volatile std::sig_atomic_t gSignalled = 0;

void onQuitSignal(int /*signal*/)
{
    gSignalled = 1;
}

}  // namespace

void catchQuitSignals()
{
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

bool quitSignalled()
{
    return gSignalled != 0;
}

}  // namespace desktop
