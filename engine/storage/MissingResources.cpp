#include "engine/storage/MissingResources.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace tw {

namespace {

std::unordered_set<std::string>& reported()
{
    static auto* names = new std::unordered_set<std::string>;
    return *names;
}

} // namespace

void MissingResources::report(std::string_view kind, std::string_view name, std::string_view detail)
{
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

std::string MissingResources::searchOrder()
{
    FileUtils* files = FileUtils::getInstance();
    std::string order;
    for (const std::string& folder : files->getSearchPaths()) {
        order.append(files->relativeToResourceRoot(folder)).append(", ");
    }
    return order.append("resource root");
}

} // namespace tw
