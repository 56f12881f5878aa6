/*
 * Copies raw bytes into an owned buffer and exposes them as text without a further copy.
 */
#include "engine/core/Data.h"

#include <cstring>

namespace tw {

void Data::copy(const void* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0) {
        bytes_.clear();
        return;
    }
    bytes_.resize(size);
    std::memcpy(bytes_.data(), bytes, size);
}

// The view borrows the buffer, so changing or destroying the blob can invalidate it.
std::string_view Data::view() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
}

} // namespace tw
