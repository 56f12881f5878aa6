#pragma once

#include "tools/levelgen/HouseSet.h"

#include <iosfwd>

namespace levelgen {

// The solve command: one puzzle a line from `in` (16, 36 or 81 characters, top row first, '.' or
// '0' for empty cells), one answer a line to `out`: "0", "2" or "1 SOLUTION", with
// "rating=R needs=..." appended when `withGrade`. The 9 x 9 puzzles use the houses of `kind`. A
// line that is not a puzzle answers "invalid" and is named on `err`; the result is then 1, else 0.
int solveLines(SetKind kind, bool withGrade, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace levelgen
