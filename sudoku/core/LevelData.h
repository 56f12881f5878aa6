#pragma once
// Reads a level's puzzle file or answer file into cell records. Nothing is cached: every call reads
// and parses the file again.
//
// A level file is a JSON array of arrays of strings "c:r:s:v", one decimal digit per field. The
// puzzle file of (kind, d, l) is "<N>_<d-1>_<l>.json" in "sd/<kind directory>/", the answer file
// has "a" in front of the same name.

#include <string>
#include <string_view>

#include "app/GameType.h"
#include "sudoku/core/ObjNum.h"

class LevelData {
public:
    static LevelData* getInstance();

    ObjNumList parseJsonFile(GameType kind, int difficulty, int level);
    ObjNumList parseAnswerJsonFile(GameType kind, int difficulty, int level);

    // "9_1_7.json" for level 7 of difficulty 2 of a 9 x 9 kind; "a9_1_7.json" for its answer.
    static std::string fileName(GameType kind, int difficulty, int level, bool answer);
    // The records of a level file's text; text that is not a JSON array gives an empty list.
    static ObjNumList parseLevelText(std::string_view json);
    // One entry "c:r:s:v": the k-th character that is not ':' is field k; fields not reached are 0.
    static ObjNum* parseEntry(std::string_view entry);

    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

private:
    LevelData() = default;
    ObjNumList read(GameType kind, int difficulty, int level, bool answer);
};
