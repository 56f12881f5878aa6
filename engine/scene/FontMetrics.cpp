/*
 * Provides one process-wide text measurer, falling back to a fixed approximation while none is
 * installed. Labels ask for the current measurer each time they measure, so installing another
 * affects later measurements but does not resize existing labels.
 */
#include "engine/scene/FontMetrics.h"

#include <algorithm>

namespace tw {

namespace {
std::shared_ptr<FontMetrics>& installed()
{
    static std::shared_ptr<FontMetrics> metrics;
    return metrics;
}

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a multi-byte code
    // point once.
    return (static_cast<unsigned char>(c) & 0xc0u) == 0x80u;
}
}  // namespace

void FontMetrics::install(std::shared_ptr<FontMetrics> metrics)
{
    installed() = std::move(metrics);
}

const FontMetrics& FontMetrics::current()
{
    static const ApproximateFontMetrics approximation;
    const auto& metrics = installed();
    if (metrics) {
        return *metrics;
    }
    return approximation;
}

Size ApproximateFontMetrics::measure(const std::string& text, const std::string& /*fontFile*/, float fontSize) const
{
    if (text.empty()) {
        return Size::ZERO;
    }
    std::size_t lines = 1;
    std::size_t widest = 0;
    std::size_t current = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, current);
            current = 0;
            ++lines;
        } else if (!isContinuationByte(c)) {
            ++current;
        }
    }
    // The last line has no '\n' to close it. For "abc\nd" at size 10 the result is 3 * 0.6 * 10 =
    // 18 wide and 2 * 1.2 * 10 = 24 high.
    widest = std::max(widest, current);
    return {static_cast<float>(widest) * kAdvancePerEm * fontSize,
            static_cast<float>(lines) * kLineHeightPerEm * fontSize};
}

}  // namespace tw
