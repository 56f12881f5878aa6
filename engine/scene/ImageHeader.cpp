/*
 * Finds an image's pixel size from its leading bytes without decoding any pixels. PNG is tried
 * first because its size sits at a fixed offset; otherwise the bytes are walked as JPEG segments
 * until a frame header turns up. Each read is preceded by a check against the buffer size, and
 * nullopt covers both an unknown format and truncated data.
 */
#include "engine/scene/ImageHeader.h"

#include <cstdint>
#include <cstring>

namespace tw {

namespace {
std::uint32_t bigEndian32(const unsigned char* p)
{
    // Widening before the shift keeps a first byte of 0x80 or more out of the sign bit of an int.
    // Bytes 00 00 01 40 give 320.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

unsigned bigEndian16(const unsigned char* p)
{
    return (unsigned{p[0]} << 8) | p[1];
}

std::optional<ImageDimensions> pngDimensions(const unsigned char* bytes, std::size_t size)
{
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first so that the comparisons and the reads up to byte 23 stay inside
    // the buffer.
    if (size < 24 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t width = bigEndian32(bytes + 16);
    std::uint32_t height = bigEndian32(bytes + 20);
    // Zero is no usable size, and values above 0x7fffffff would not fit the int fields.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return ImageDimensions{static_cast<int>(width), static_cast<int>(height)};
}

bool isStartOfFrame(unsigned char marker)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<ImageDimensions> jpegDimensions(const unsigned char* bytes, std::size_t size)
{
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) {
        return std::nullopt;
    }
    std::size_t pos = 2;
    // Four bytes cover the 0xff, the marker and the two length bytes read below.
    while (pos + 4 <= size) {
        if (bytes[pos] != 0xff) {
            return std::nullopt;
        }
        unsigned char marker = bytes[pos + 1];
        if (marker == 0xff) {  // fill byte
            // Advance by one byte only, because the second 0xff may itself introduce the real
            // marker.
            ++pos;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            pos += 2;  // markers without a length
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) {
            return std::nullopt;  // end of image or start of scan before any frame header
        }
        unsigned length = bigEndian16(bytes + pos + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            // Length (2), precision (1), height (2), width (2).
            if (pos + 9 > size) {
                return std::nullopt;
            }
            // JPEG stores the height before the width.
            unsigned height = bigEndian16(bytes + pos + 5);
            unsigned width = bigEndian16(bytes + pos + 7);
            if (width == 0 || height == 0) {
                return std::nullopt;
            }
            return ImageDimensions{static_cast<int>(width), static_cast<int>(height)};
        }
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 puts
        // the next marker at 20.
        pos += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

std::optional<ImageDimensions> readImageDimensions(const unsigned char* bytes, std::size_t size)
{
    if (!bytes) {
        return std::nullopt;
    }
    if (auto png = pngDimensions(bytes, size)) {
        return png;
    }
    return jpegDimensions(bytes, size);
}

}  // namespace tw
