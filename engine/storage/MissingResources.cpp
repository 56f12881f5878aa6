/*
 * Builds the missing-resource lines from two process-wide values: the set of names already
 * reported and the text of the search order. Replacing the order also empties the set.
 */
#include "engine/storage/MissingResources.h"

#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"

namespace tw {

namespace {

std::unordered_set<std::string>& reported()
{
    // Not deleted, so a report made while statics are destroyed at exit still finds it.
    static auto* names = new std::unordered_set<std::string>;
    return *names;
}

// With no search paths only the resource root is searched.
std::string& searchOrder()
{
    static auto* order = new std::string("resource root");
    return *order;
}

} // namespace

void MissingResources::report(std::string_view kind, std::string_view name, std::string_view detail)
{
    // Only the name is the key: the same name asked for as another kind is dropped too.
    if (!reported().emplace(name).second) {
        return;
    }
    std::string line(kPrefix);
    line.append(kind).append(" \"").append(name).append("\"; search paths: ").append(searchOrder());
    if (!detail.empty()) {
        line.append("; ").append(detail);
    }
    Log::write(line);
}

void MissingResources::forgetReported()
{
    reported().clear();
}

void MissingResources::searchOrderChanged(std::string order)
{
    searchOrder() = std::move(order);
    forgetReported();
}

} // namespace tw
