#pragma once
// One log line for each resource that cannot be found: what it is, its name and where it was
// looked for. A name is reported once until the reports are forgotten (the director forgets them
// when a scene replaces the running one, the file lookup when its search paths change), so a screen
// that asks for a missing frame for every cell, or in every frame, logs it once and a test can
// count the lines.

#include <string>
#include <string_view>

namespace tw {

class MissingResources {
public:
    /// Every report starts with this text.
    static constexpr std::string_view kPrefix = "missing resource: ";

    /// `kind` says what was asked for ("image", "sprite frame", "layout", "font", ...); `detail`
    /// adds what else was searched (the loaded atlases of a frame), or is empty. The line:
    /// missing resource: KIND "NAME"; search paths: 20/res/, 20/, resource root[; DETAIL]
    static void report(std::string_view kind, std::string_view name, std::string_view detail = {});
    /// The next report of any name writes its line again.
    static void forgetReported();
    /// The file lookup's search paths (or its resource root) changed: `order` is how the lines name
    /// them from now on, and every name is reported again.
    static void searchOrderChanged(std::string order);
};

} // namespace tw
