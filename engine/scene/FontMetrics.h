#pragma once

#include <memory>
#include <string>

#include "engine/core/Size.h"

namespace tw {

/// Measures text for labels. The backend installs the real one (font files); the default is a
/// deterministic approximation for headless runs.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    /// The size of `text` (UTF-8, lines split at '\n') in `fontFile` at `fontSize`, unbounded width.
    virtual Size measure(const std::string& text, const std::string& fontFile, float fontSize) const = 0;

    /// Installs `metrics` (nullptr restores the approximation).
    static void install(std::shared_ptr<FontMetrics> metrics);
    static const FontMetrics& current();
};

/// 0.6 em per code point, 1.2 em per line: no font needed, the same on every machine.
class ApproximateFontMetrics : public FontMetrics {
public:
    static constexpr float kAdvancePerEm = 0.6f;
    static constexpr float kLineHeightPerEm = 1.2f;
    Size measure(const std::string& text, const std::string& fontFile, float fontSize) const override;
};

}  // namespace tw
