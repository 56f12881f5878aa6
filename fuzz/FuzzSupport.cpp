/*
 * Helpers for fuzz targets: one silences the engine's log, the other aborts the process when a
 * check fails.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

void quietLog()
{
    const char* keep = std::getenv("TW_FUZZ_LOG");
    if (keep == nullptr || std::string(keep) != "1") {
        tw::Log::setSink([](std::string_view) {});
    }
}

void require(bool holds, std::string_view what)
{
    if (!holds) {
        // The precision bounds the print, as a string_view need not end in a null.
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

}  // namespace fuzz
