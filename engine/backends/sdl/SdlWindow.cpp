#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/backends/sdl/DrawListRenderer.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/SdlSubsystems.h"
#include "engine/core/Log.h"

namespace tw::sdl {

namespace {

bool isStandInDriver(const char* driver)
{
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Portrait at kScreenShare of the usable height, in the frame's shape, never wider than the screen.
SDL_Point initialSize(const Size& frameSize)
{
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        usable = {0, 0, 1280, 1024};
    }
    const float aspect = frameSize.height > 0.0f ? frameSize.width / frameSize.height : 750.0f / 1334.0f;
    float height = static_cast<float>(usable.h) * SdlWindow::kScreenShare;
    float width = height * aspect;
    const float widest = static_cast<float>(usable.w) * 0.95f;
    if (width > widest) {
        height *= widest / width;
        width = widest;
    }
    return {std::max(1, static_cast<int>(std::lround(width))), std::max(1, static_cast<int>(std::lround(height)))};
}

// The smallest and largest window side a stored placement may ask for, in points.
constexpr int kSmallestSide = 200;
constexpr int kLargestSide = 16384;

KeyCode keyCodeOf(SDL_Keycode sym)
{
    static const std::pair<SDL_Keycode, KeyCode> named[] = {
        {SDLK_ESCAPE, KeyCode::ESCAPE},     {SDLK_RETURN, KeyCode::ENTER},     {SDLK_RETURN2, KeyCode::ENTER},
        {SDLK_SPACE, KeyCode::SPACE},       {SDLK_TAB, KeyCode::TAB},          {SDLK_BACKSPACE, KeyCode::BACKSPACE},
        {SDLK_DELETE, KeyCode::DELETE},     {SDLK_LEFT, KeyCode::LEFT},        {SDLK_RIGHT, KeyCode::RIGHT},
        {SDLK_UP, KeyCode::UP},             {SDLK_DOWN, KeyCode::DOWN},        {SDLK_F11, KeyCode::F11},
        {SDLK_KP_ENTER, KeyCode::KEYPAD_ENTER}, {SDLK_KP_0, KeyCode::KEYPAD_0}, {SDLK_KP_1, KeyCode::KEYPAD_1},
        {SDLK_KP_2, KeyCode::KEYPAD_2},     {SDLK_KP_3, KeyCode::KEYPAD_3},    {SDLK_KP_4, KeyCode::KEYPAD_4},
        {SDLK_KP_5, KeyCode::KEYPAD_5},     {SDLK_KP_6, KeyCode::KEYPAD_6},    {SDLK_KP_7, KeyCode::KEYPAD_7},
        {SDLK_KP_8, KeyCode::KEYPAD_8},     {SDLK_KP_9, KeyCode::KEYPAD_9},
    };
    for (const auto& [key, code] : named) {
        if (key == sym) {
            return code;
        }
    }
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_0) + (sym - SDLK_0));
    }
    return KeyCode::NONE;
}

unsigned modifiersOf(Uint16 mod)
{
    unsigned modifiers = MOD_NONE;
    if ((mod & KMOD_SHIFT) != 0) modifiers |= MOD_SHIFT;
    if ((mod & KMOD_CTRL) != 0) modifiers |= MOD_CTRL;
    if ((mod & KMOD_ALT) != 0) modifiers |= MOD_ALT;
    return modifiers;
}

// Held keys repeat only where repeating means something: moving and erasing.
bool repeats(KeyCode code)
{
    return isArrow(code) || code == KeyCode::TAB || code == KeyCode::BACKSPACE || code == KeyCode::DELETE;
}

// True when the centre of the rectangle lies on one of the screens.
bool onSomeScreen(int x, int y, int width, int height)
{
    const SDL_Point centre{x + width / 2, y + height / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) {
            return true;
        }
    }
    return false;
}

// A variable of this process's environment given a value while SDL's video starts, when `wanted`
// and the player did not set it; it is unset again right after.
class StartingValue {
public:
    StartingValue(const char* name, const char* value, bool wanted = true)
        : _name(name), _set(wanted && SDL_getenv(name) == nullptr && SDL_setenv(name, value, 0) == 0)
    {
    }
    ~StartingValue()
    {
        if (_set) {
            ::unsetenv(_name);
        }
    }
    StartingValue(const StartingValue&) = delete;
    StartingValue& operator=(const StartingValue&) = delete;

private:
    const char* _name;
    bool _set;
};

// The user's session bus, which D-Bus finds by itself when no address is set.
bool userBusExists()
{
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    return runtime != nullptr && ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0;
}

bool fitsAScreen(const SdlWindow::Placement& placement)
{
    const auto usable = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    return usable(placement.width) && usable(placement.height) &&
           onSomeScreen(placement.x, placement.y, placement.width, placement.height);
}

// The stored placement when it fits a screen now, else the usual one: centred, in the frame's shape.
SdlWindow::Placement startingPlacement(const Size& frameSize, const std::optional<SdlWindow::Placement>& stored)
{
    if (stored && fitsAScreen(*stored)) {
        return *stored;
    }
    if (stored) {
        log("sdl: the stored window place (%d, %d, %d x %d) is on no screen now; the window opens at its usual "
            "place",
            stored->x, stored->y, stored->width, stored->height);
    }
    const SDL_Point size = initialSize(frameSize);
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, false};
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Size& frameSize, const std::string& title, std::string& error,
                                           const std::optional<Placement>& stored)
{
    // Leaving the window while pressed must be seen, so the mouse is not captured.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The program catches SIGTERM and SIGINT itself, to store the games before it ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    // Xlib opens an input method and reads the locale's whole compose table for it (some ten
    // milliseconds for UTF-8). The games take no typed text, so the method gets an empty table;
    // keys arrive as keys either way.
    const StartingValue emptyCompose("XCOMPOSEFILE", "/dev/null");
    // With no session bus to be found, D-Bus would fork to look for a launcher along the PATH and
    // start a bus for this process alone, only for SDL to ask it about input methods and the
    // screen saver (which the X server is asked to hold off too).
    const StartingValue noBus("DBUS_SESSION_BUS_ADDRESS", "disabled:", !userBusExists());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!driverChosen && isStandInDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display found";
        return nullptr;
    }
    // Made where it is to be, the window is not moved and resized after it is shown: each of
    // those waits for the X server and the window manager.
    Placement place = startingPlacement(frameSize, stored);
    const Uint32 state = (place.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                         (place.maximized ? SDL_WINDOW_MAXIMIZED : 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | state);
    if (window == nullptr) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The software renderer on the window's own framebuffer draws what the screenshots show and
    // starts in milliseconds; a GL context takes hundreds and tens of megabytes wherever GL is
    // itself software. The hint keeps SDL from making a GL context to choose how to present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    place.fullScreen = false;
    place.maximized = false;
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, place));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const Placement& windowed)
    : _window(window), _renderer(renderer), _drawer(std::make_unique<DrawListRenderer>(renderer)), _windowed(windowed)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        log("sdl: window on the \"%s\" video driver, \"%s\" renderer", SDL_GetCurrentVideoDriver(), info.name);
    }
    rememberWindowedPlace();
}

SdlWindow::~SdlWindow()
{
    _drawer.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    quitSubsystem(SDL_INIT_VIDEO);
}

bool SdlWindow::pumpEvents(bool withInput)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event, withInput);
    }
    return _open;
}

void SdlWindow::waitForEvent(int milliseconds)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
        handle(event, true);
    }
}

void SdlWindow::handle(const SDL_Event& event, bool withInput)
{
    switch (event.type) {
    case SDL_QUIT:
        _open = false;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        if (withInput) {
            handleMouse(event);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (withInput) {
            handleKey(event);
        }
        break;
    default:
        break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        setBackground(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        setBackground(false);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (_pressed) {
            _pressed = false;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            touch(EventTouch::EventCode::CANCELLED, x, y);
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _open = false;
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        rememberWindowedPlace();
        break;
    default:
        break;
    }
}

void SdlWindow::handleMouse(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !_pressed) {
        _pressed = true;
        touch(EventTouch::EventCode::BEGAN, event.button.x, event.button.y);
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && _pressed) {
        _pressed = false;
        touch(EventTouch::EventCode::ENDED, event.button.x, event.button.y);
    } else if (event.type == SDL_MOUSEMOTION && !_pressed) {
        if (_handlers.pointerMoved) {
            _handlers.pointerMoved();
        }
    } else if (event.type == SDL_MOUSEMOTION && _pressed) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(_window, &width, &height);
        const bool inside = event.motion.x >= 0 && event.motion.y >= 0 && event.motion.x < width &&
                            event.motion.y < height;
        _pressed = inside;
        touch(inside ? EventTouch::EventCode::MOVED : EventTouch::EventCode::CANCELLED, event.motion.x,
              event.motion.y);
    }
}

void SdlWindow::handleKey(const SDL_Event& event)
{
    const KeyCode code = keyCodeOf(event.key.keysym.sym);
    if (code == KeyCode::NONE || (event.key.repeat != 0 && !repeats(code)) || !_handlers.key) {
        return;
    }
    _handlers.key(code, event.type == SDL_KEYDOWN, modifiersOf(event.key.keysym.mod));
}

std::optional<SdlWindow::Placement> SdlWindow::windowedPlaceNow() const
{
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) {
        return std::nullopt;
    }
    Placement place;
    SDL_GetWindowPosition(_window, &place.x, &place.y);
    SDL_GetWindowSize(_window, &place.width, &place.height);
    // SDL tells where the inside of the window is, while a new window is placed by the corner of
    // the frame the window manager draws around it: the frame's corner is kept, or every start
    // would put the window lower by its title bar. No frame known (none drawn yet) counts as none.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) == 0) {
        place.x -= left;
        place.y -= top;
    }
    return place;
}

void SdlWindow::rememberWindowedPlace()
{
    if (const auto now = windowedPlaceNow()) {
        _windowed = *now;
    }
}

SdlWindow::Placement SdlWindow::placement() const
{
    // Asked now rather than at the last move: the frame may have become known since.
    Placement placement = windowedPlaceNow().value_or(_windowed);
    placement.fullScreen = isFullScreen();
    placement.maximized = (SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED) != 0;
    return placement;
}

void SdlWindow::setFullScreen(bool fullScreen)
{
    if (fullScreen == isFullScreen()) {
        return;
    }
    rememberWindowedPlace();
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("sdl: cannot %s full screen: %s", fullScreen ? "enter" : "leave", SDL_GetError());
    }
}

bool SdlWindow::isFullScreen() const
{
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::setBackground(bool background)
{
    if (background == _inBackground) {
        return;
    }
    _inBackground = background;
    const auto& handler = background ? _handlers.background : _handlers.foreground;
    if (handler) {
        handler();
    }
}

Vec2 SdlWindow::toPixels(int x, int y) const
{
    int points = 0;
    int pointsHigh = 0;
    int pixels = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(_window, &points, &pointsHigh);
    SDL_GetRendererOutputSize(_renderer, &pixels, &pixelsHigh);
    const float sx = points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    const float sy = pointsHigh > 0 ? static_cast<float>(pixelsHigh) / static_cast<float>(pointsHigh) : 1.0f;
    // The centre of the pixel under the pointer.
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy};
}

void SdlWindow::touch(EventTouch::EventCode code, int x, int y)
{
    if (_handlers.touch) {
        _handlers.touch(code, _drawer->letterbox().toDesign(toPixels(x, y)));
    }
}

void SdlWindow::present(const DrawList& list, const Size& designSize)
{
    // The surface changes when the window is resized.
    _drawer->setSoftwareTarget(SDL_GetWindowSurface(_window));
    _drawer->render(list, designSize);
    SDL_RenderPresent(_renderer);
}

void SdlWindow::prepareImages(const std::vector<std::string>& paths)
{
    _drawer->prepareImages(paths);
}

bool SdlWindow::saveScreenshot(const DrawList& list, const Size& designSize, const std::string& path,
                               std::string& error) const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    OffscreenCanvas canvas(width, height);
    canvas.render(list, designSize);
    return canvas.savePng(path, error);
}

}  // namespace tw::sdl
