#pragma once
// Counts the transactions committed to a settings database since its write-ahead log last started
// over, read from the log file itself: every commit ends with one frame whose header carries the
// database size. A test compares two counts to see how many commits one action took.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace storagetest {

inline std::uint32_t bigEndian32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

// Commits in "<database>-wal"; 0 when there is no log yet.
inline int walCommits(const std::string& databasePath)
{
    constexpr std::size_t kHeader = 32;
    constexpr std::size_t kFrameHeader = 24;
    std::ifstream in(databasePath + "-wal", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < kHeader) {
        return 0;
    }
    const std::size_t frame = kFrameHeader + bigEndian32(bytes, 8);
    const std::uint32_t salt1 = bigEndian32(bytes, 16);
    const std::uint32_t salt2 = bigEndian32(bytes, 20);
    int commits = 0;
    // Frames left from before the log started over carry other salts and end the count.
    for (std::size_t at = kHeader; at + frame <= bytes.size(); at += frame) {
        if (bigEndian32(bytes, at + 8) != salt1 || bigEndian32(bytes, at + 12) != salt2) {
            break;
        }
        commits += bigEndian32(bytes, at + 4) != 0;
    }
    return commits;
}

} // namespace storagetest
