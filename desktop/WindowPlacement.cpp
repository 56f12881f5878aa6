/*
 * Keeps the window's place between runs as a value map in a file. loadPlacement() accepts the file
 * as a whole or not at all, while KeptPlacement writes the place the window has when the keeper is
 * destroyed. Reading and writing use the same six keys, so a key changed on one side must change
 * on the other.
 */
#include "desktop/WindowPlacement.h"

#include <climits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace desktop {

namespace {

// An integer within [least, most], or nothing.
std::optional<int> integerAt(const tw::ValueMap& map, const char* key, long long least, long long most)
{
    const tw::Value& value = map.at(key);
    // The range is checked on the 64-bit value, before the cast to int could cut it short.
    if (value.getType() != tw::Value::Type::INTEGER || value.asInt64() < least || value.asInt64() > most) {
        return std::nullopt;
    }
    return static_cast<int>(value.asInt64());
}

}  // namespace

std::optional<tw::sdl::SdlWindow::Placement> loadPlacement(const std::string& path)
{
    tw::FileUtils* files = tw::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        return std::nullopt;
    }
    const tw::ValueMap map = files->getValueMapFromFile(path);
    // Half the int range keeps x + width from overflowing: 1073741823 + 1073741823 is 2147483646,
    // just under INT_MAX.
    const auto x = integerAt(map, "x", INT_MIN / 2, INT_MAX / 2);
    const auto y = integerAt(map, "y", INT_MIN / 2, INT_MAX / 2);
    const auto width = integerAt(map, "width", 1, INT_MAX / 2);
    const auto height = integerAt(map, "height", 1, INT_MAX / 2);
    const tw::Value& fullScreen = map.at("fullScreen");
    // Files stored before the window kept its maximised state have no such key.
    const tw::Value& maximized = map.at("maximized");
    // A missing value counts as not maximised, but one of another type makes the whole file
    // unusable.
    const bool maximizedUsable = maximized.isNull() || maximized.getType() == tw::Value::Type::BOOLEAN;
    if (!x || !y || !width || !height || fullScreen.getType() != tw::Value::Type::BOOLEAN || !maximizedUsable) {
        tw::log("desktop: %s holds no usable window place; the window opens at its usual place", path.c_str());
        return std::nullopt;
    }
    return tw::sdl::SdlWindow::Placement{*x, *y, *width, *height, fullScreen.asBool(),
                                         !maximized.isNull() && maximized.asBool()};
}

bool savePlacement(const tw::sdl::SdlWindow::Placement& placement, const std::string& path)
{
    const tw::ValueMap map{{"x", placement.x},
                           {"y", placement.y},
                           {"width", placement.width},
                           {"height", placement.height},
                           {"fullScreen", placement.fullScreen},
                           {"maximized", placement.maximized}};
    return tw::FileUtils::getInstance()->writeValueMapToFile(map, path);
}

KeptPlacement::KeptPlacement(tw::sdl::SdlWindow& window, std::string path) : _window(window), _path(std::move(path)) {}

// The window is held by reference, so it must outlive this object.
KeptPlacement::~KeptPlacement()
{
    savePlacement(_window.placement(), _path);
}

}  // namespace desktop
