#pragma once
// The application object: the product derives from it (AppMain); the front end creates one and
// calls these at launch and when the app goes to the background or comes back.

namespace tw {

class Application {
public:
    // The application created last (null before one exists or after it is destroyed).
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets up the first scene; false stops the front end.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace tw
