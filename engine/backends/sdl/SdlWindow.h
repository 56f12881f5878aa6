#pragma once
// The desktop window: portrait, resizable, high-DPI, about 0.8 of the screen's height, showing the
// design area with show-all bars. The mouse is the single touch (leaving the window while pressed
// cancels it); keys go to the key handler (held keys repeat only for the moving keys); losing focus
// or being minimised sends the application to the background.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl/Letterbox.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/DrawList.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace tw::sdl {

class DrawListRenderer;

class SdlWindow {
public:
    struct Handlers {
        /// One touch phase at a design point.
        std::function<void(EventTouch::EventCode code, const Vec2& designPoint)> touch;
        std::function<void()> background;
        std::function<void()> foreground;
        /// A key going down or up with the modifiers held (KeyModifier bits).
        std::function<void(KeyCode code, bool pressed, unsigned modifiers)> key;
        /// The mouse moved with no button down (the player went back to the pointer).
        std::function<void()> pointerMoved;
    };

    /// Where the window is and how big, in screen points, when neither full screen nor maximised:
    /// the top-left corner of the window manager's frame around it (where a new window is put) and
    /// the size inside it; and whether it is in full screen or maximised.
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool fullScreen = false;
        bool maximized = false;
    };

    /// The share of the screen's usable height the window starts with.
    static constexpr float kScreenShare = 0.8f;

    /// nullptr with the reason in `error` when there is no display to open a window on (an
    /// offscreen or dummy video driver that nobody asked for counts as none). The window opens at
    /// the `stored` placement when that fits a screen now (a usable size, its centre on a screen),
    /// else at its usual place with a log line that says so.
    static std::unique_ptr<SdlWindow> open(const Size& frameSize, const std::string& title, std::string& error,
                                           const std::optional<Placement>& stored = std::nullopt);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setHandlers(Handlers handlers) { _handlers = std::move(handlers); }
    /// Handles every pending event; false once the window was closed. Without `withInput` mouse
    /// events are dropped (scripted runs must not see stray clicks).
    bool pumpEvents(bool withInput = true);
    /// Sleeps until an event arrives or the time is up.
    void waitForEvent(int milliseconds);

    /// The placement to keep for the next start (the size before full screen or maximising while
    /// in it).
    Placement placement() const;
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const;
    void toggleFullScreen() { setFullScreen(!isFullScreen()); }

    void present(const DrawList& list, const Size& designSize);
    /// Decodes images ahead of the frame that first shows them.
    void prepareImages(const std::vector<std::string>& paths);
    /// A PNG of `list` at the window's pixel size, drawn by the software renderer so the same frame
    /// gives the same file on every machine.
    bool saveScreenshot(const DrawList& list, const Size& designSize, const std::string& path,
                        std::string& error) const;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Placement& windowed);
    void handle(const SDL_Event& event, bool withInput);
    void handleWindowEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    /// The window's placement now, when it is a normal window (not full screen, minimised or
    /// maximised).
    std::optional<Placement> windowedPlaceNow() const;
    void rememberWindowedPlace();
    void setBackground(bool background);
    /// Window points to output pixels (they differ on high-DPI screens).
    Vec2 toPixels(int x, int y) const;
    void touch(EventTouch::EventCode code, int x, int y);

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    std::unique_ptr<DrawListRenderer> _drawer;
    Handlers _handlers;
    Placement _windowed;
    bool _pressed = false;
    bool _inBackground = false;
    bool _open = true;
};

}  // namespace tw::sdl
