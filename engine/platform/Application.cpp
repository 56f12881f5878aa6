#include "engine/platform/Application.h"

namespace tw {

namespace {
Application* gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

} // namespace tw
