/*
 * Holds the current application pointer and the quit flags in file-level state. A quit request is
 * recorded only while quitting is allowed, and withdrawing that permission also drops a pending
 * request.
 */
#include "engine/platform/Application.h"

namespace tw {

namespace {
Application* gApplication = nullptr;
bool gCanQuit = false;
bool gQuitRequested = false;
}

Application* Application::getInstance() {
    return gApplication;
}

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    // Destroying an older application must not clear the pointer to a newer one.
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

bool Application::canQuit() {
    return gCanQuit;
}

void Application::setCanQuit(bool canQuit) {
    gCanQuit = canQuit;
    gQuitRequested = gQuitRequested && canQuit;
}

void Application::requestQuit() {
    gQuitRequested = gCanQuit;
}

bool Application::takeQuitRequest() {
    const bool requested = gQuitRequested;
    gQuitRequested = false;
    return requested;
}

} // namespace tw
