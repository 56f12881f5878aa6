#include "desktop/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace desktop {

namespace {

volatile std::sig_atomic_t gSignalled = 0;

void onQuitSignal(int /*signal*/)
{
    const int saved = errno;
    gSignalled = 1;
    // A driver reading its script from standard input checks the flag and then reads: a signal
    // between the two would leave it waiting for a line that never comes. With standard input
    // at its end, that read returns at once. (open, dup2 and close are safe in a handler.)
    const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        ::close(empty);
    }
    errno = saved;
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
