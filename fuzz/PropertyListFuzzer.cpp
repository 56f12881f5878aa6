// Property lists as the games read them back: saved boards, "lastgame.plist" and atlases. Any text
// either parses or is refused with a reason; what parses writes out as a list that reads back to
// the same text, and its strings go through the atlas geometry readers.

#include <string>

#include "engine/core/Value.h"
#include "engine/scene/GeometryStrings.h"
#include "engine/storage/PropertyList.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Calls `visit` with every string of the value (keys included).
template <class Visit>
void eachString(const tw::Value& value, Visit visit)
{
    switch (value.getType()) {
    case tw::Value::Type::STRING:
        visit(value.asString());
        break;
    case tw::Value::Type::VECTOR:
        for (const tw::Value& item : value.asValueVector()) {
            eachString(item, visit);
        }
        break;
    case tw::Value::Type::MAP:
        for (const auto& [key, item] : value.asValueMap()) {
            visit(key);
            eachString(item, visit);
        }
        break;
    default:
        break;
    }
}

void readGeometry(const std::string& text)
{
    (void)tw::pointFromString(text);
    (void)tw::sizeFromString(text);
    (void)tw::rectFromString(text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string fault;
    const auto value = tw::PropertyList::parse(fuzz::text(data, size), &fault);
    if (!value) {
        fuzz::require(!fault.empty(), "a refused list names its fault");
        return 0;
    }
    // Written and read again, a list must come back as it was (compared as text, so that a real
    // that is not a number still compares equal to itself). XML cannot hold a NUL character: a
    // string with one (a <data> element can decode to it) is cut there when it is read back.
    const std::string written = tw::PropertyList::serialize(*value);
    std::string again;
    const auto reread = tw::PropertyList::parse(written, &again);
    fuzz::require(reread.has_value(), "a written list reads back: " + again);
    bool holdsNul = false;
    eachString(*value, [&holdsNul](const std::string& text) { holdsNul = holdsNul || text.find('\0') != std::string::npos; });
    fuzz::require(holdsNul || tw::PropertyList::serialize(*reread) == written, "a written list reads back unchanged");
    eachString(*value, readGeometry);
    (void)tw::PropertyList::parseMap(fuzz::text(data, size), "fuzz.plist");
    return 0;
}
