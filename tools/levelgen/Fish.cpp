#include "tools/levelgen/Pencil.h"

namespace levelgen::grading {

namespace {

// A fish of size k for one digit, over any houses: k disjoint base houses whose candidates all lie
// in k cover houses. Each base holds the digit once and each cover at most once, so the covers'
// digits are exactly the bases' and the covers' other cells lose the digit.
class FishSearch {
public:
    FishSearch(Pencil& p, Step& step, int digit, int k)
        : p_(p), step_(step), digit_(digit), k_(k), with_(p.cellsWith(digit)) {}

    bool run() {
        const auto& houses = p_.houses().houses();
        std::array<int, 32> bases{};
        int count = 0;
        for (std::size_t h = 0; h < houses.size() && count < 32; ++h) {
            const int c = (with_ & houses[h].set).count();
            if (c >= 2 && c <= k_) {
                bases[count++] = static_cast<int>(h);
            }
        }
        return forCombinations(bases.data(), count, k_, [&](const std::array<int, 4>& chosen) {
            baseSet_ = CellSet{};
            for (int i = 0; i < k_; ++i) {
                const CellSet& set = houses[chosen[i]].set;
                if (baseSet_.intersects(set)) {
                    return false;
                }
                baseSet_ |= set;
            }
            chosen_ = chosen;
            inBases_ = with_ & baseSet_;
            return cover(inBases_, CellSet{}, 0);
        });
    }

private:
    bool isBase(int house) const {
        for (int i = 0; i < k_; ++i) {
            if (chosen_[i] == house) {
                return true;
            }
        }
        return false;
    }

    bool cover(const CellSet& uncovered, const CellSet& covered, int depth) {
        if (uncovered.empty()) {
            return removeAll(p_, step_, (with_ & covered).minus(inBases_), digit_);
        }
        if (depth == k_) {
            return false;
        }
        const auto& houses = p_.houses().houses();
        for (std::uint8_t h : p_.houses().housesOf(uncovered.first())) {
            if (!isBase(h) && cover(uncovered.minus(houses[h].set), covered | houses[h].set, depth + 1)) {
                return true;
            }
        }
        return false;
    }

    Pencil& p_;
    Step& step_;
    int digit_;
    int k_;
    CellSet with_;
    CellSet baseSet_;
    CellSet inBases_;
    std::array<int, 4> chosen_{};
};

} // namespace

bool fish(Pencil& p, Step& step, int k) {
    for (int digit = 1; digit <= p.houses().size(); ++digit) {
        if (FishSearch(p, step, digit, k).run()) {
            return true;
        }
    }
    return false;
}

} // namespace levelgen::grading
