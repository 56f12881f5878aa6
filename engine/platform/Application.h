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

    /// Whether the front end can end the program (a desktop window can; a phone's system and a
    /// browser page end it themselves). The front end says so at start.
    static bool canQuit();
    static void setCanQuit(bool canQuit);
    /// Asks the front end to end the program after the current frame; it runs the background step
    /// first. Ignored where the program cannot quit.
    static void requestQuit();
    /// The front end's: whether a quit was asked for since the last call (the request is taken).
    static bool takeQuitRequest();
};

} // namespace tw
