#pragma once
// What every fuzz target shares: a quiet log and a check whose failure libFuzzer keeps as a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

/// Sends log lines nowhere, since the parsers log on nearly every input; TW_FUZZ_LOG=1 keeps them
/// on stderr for looking at one input.
void quietLog();

/// Stops the run (abort) with `what` on stderr when `holds` is false.
void require(bool holds, std::string_view what);

inline std::string_view text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
