#pragma once

namespace tw {

/// How text sits inside a label's area.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace tw
