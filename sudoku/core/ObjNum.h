#pragma once
// One cell as read from a level file: column, row, a third digit that is kept but unused, value.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

class ObjNum : public tw::Ref {
public:
    static ObjNum* create(int col, int row, int spare, int num);

    int col = 0;
    int row = 0;
    int spare = 0;
    int num = 0; // 1 ... N, or 0 for an empty cell

private:
    ObjNum() = default;
};

// A list of records in file order; it keeps each record alive.
using ObjNumList = std::vector<tw::RefPtr<ObjNum>>;
