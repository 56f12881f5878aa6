#pragma once

#include <bit>
#include <cstdint>

namespace levelgen {

// A set of up to 128 cells as two machine words; the boards have at most 81.
class CellSet {
public:
    constexpr CellSet() = default;

    constexpr void add(int cell) { word(cell) |= bit(cell); }
    constexpr void remove(int cell) { word(cell) &= ~bit(cell); }
    // Removes the cell and tells whether it was there, without a branch.
    constexpr bool take(int cell) {
        std::uint64_t& w = word(cell);
        const bool had = (w >> (cell & 63)) & 1;
        w &= ~bit(cell);
        return had;
    }
    constexpr bool has(int cell) const { return (cell < 64 ? lo_ : hi_) & bit(cell); }
    constexpr bool empty() const { return (lo_ | hi_) == 0; }
    // Exactly one cell, without counting (popcount is a library call on the baseline instruction set).
    constexpr bool single() const {
        // The set less one (borrowing across the words) shares no cell with the set; no branch on
        // which word holds the cell, which the hidden-single scans could not predict.
        const std::uint64_t borrow = lo_ == 0;
        const std::uint64_t shared = (lo_ & (lo_ - 1)) | (hi_ & (hi_ - borrow));
        return (lo_ | hi_) != 0 && shared == 0;
    }
    constexpr int count() const { return std::popcount(lo_) + std::popcount(hi_); }
    // The lowest cell of a set that is not empty.
    constexpr int first() const { return lo_ ? std::countr_zero(lo_) : 64 + std::countr_zero(hi_); }
    // The highest cell of a set that is not empty.
    constexpr int last() const { return hi_ ? 127 - std::countl_zero(hi_) : 63 - std::countl_zero(lo_); }
    constexpr bool contains(const CellSet& other) const { return (other.lo_ & ~lo_) == 0 && (other.hi_ & ~hi_) == 0; }
    constexpr bool intersects(const CellSet& other) const { return ((lo_ & other.lo_) | (hi_ & other.hi_)) != 0; }

    constexpr CellSet operator|(const CellSet& o) const { return {lo_ | o.lo_, hi_ | o.hi_}; }
    constexpr CellSet operator&(const CellSet& o) const { return {lo_ & o.lo_, hi_ & o.hi_}; }
    constexpr CellSet operator^(const CellSet& o) const { return {lo_ ^ o.lo_, hi_ ^ o.hi_}; }
    constexpr CellSet minus(const CellSet& o) const { return {lo_ & ~o.lo_, hi_ & ~o.hi_}; }
    constexpr CellSet& operator|=(const CellSet& o) { lo_ |= o.lo_; hi_ |= o.hi_; return *this; }
    constexpr CellSet& operator&=(const CellSet& o) { lo_ &= o.lo_; hi_ &= o.hi_; return *this; }
    constexpr bool operator==(const CellSet&) const = default;
    // Cells 8 i ... 8 i + 7 as the bits of a byte.
    constexpr unsigned byte(int i) const { return static_cast<unsigned>((i < 8 ? lo_ >> (8 * i) : hi_ >> (8 * (i - 8))) & 0xff); }

    template <typename F>
    constexpr void forEach(F&& f) const {
        for (std::uint64_t w = lo_; w; w &= w - 1) {
            f(std::countr_zero(w));
        }
        for (std::uint64_t w = hi_; w; w &= w - 1) {
            f(64 + std::countr_zero(w));
        }
    }

private:
    constexpr CellSet(std::uint64_t lo, std::uint64_t hi) : lo_(lo), hi_(hi) {}
    static constexpr std::uint64_t bit(int cell) { return std::uint64_t{1} << (cell & 63); }
    constexpr std::uint64_t& word(int cell) { return cell < 64 ? lo_ : hi_; }

    std::uint64_t lo_ = 0;
    std::uint64_t hi_ = 0;
};

} // namespace levelgen
