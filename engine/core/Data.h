#pragma once
// A byte blob: the contents of a file or a stored data value.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

class Data {
public:
    Data() = default;
    Data(const void* bytes, std::size_t size) { copy(bytes, size); }
    explicit Data(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    static Data fromString(std::string_view text) { return Data(text.data(), text.size()); }

    // Replaces the contents with a copy of size bytes.
    void copy(const void* bytes, std::size_t size);
    void clear() { bytes_.clear(); }

    const std::uint8_t* getBytes() const { return bytes_.data(); }
    std::uint8_t* getBytes() { return bytes_.data(); }
    const std::uint8_t* bytes() const { return bytes_.data(); }
    std::size_t getSize() const { return bytes_.size(); }
    std::size_t size() const { return bytes_.size(); }
    // An empty blob is the null blob.
    bool isNull() const { return bytes_.empty(); }

    std::string_view view() const;
    const std::vector<std::uint8_t>& vector() const { return bytes_; }

    bool operator==(const Data&) const = default;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace tw
