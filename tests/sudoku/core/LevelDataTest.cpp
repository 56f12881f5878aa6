/*
 * Checks how level files are named, parsed and found. The first tests call the static functions on
 * plain strings and need no files. The later ones go through the shared instance and the search
 * paths, and compare the result with the same file read directly by its full path, or with small
 * files made for the test. Records are turned into tuples first, so that a mismatch is judged by
 * field values.
 */
#include "sudoku/core/LevelData.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using sudoku_test::SudokuTest;
using Fields = std::tuple<int, int, int, int>;

// The tuple keeps the order in which an entry is written: column, row, spare, number. Column comes
// before row, the reverse of the board's own (row, col) arguments.
std::vector<Fields> fieldsOf(const ObjNumList& records)
{
    std::vector<Fields> fields;
    for (const auto& record : records) {
        fields.emplace_back(record->col, record->row, record->spare, record->num);
    }
    return fields;
}

// The records of a committed file, read without the search paths.
std::vector<Fields> committed(const std::string& relative)
{
    const std::string text = tw::testing::TempFolder::read(sudoku_test::committedResources() + relative);
    // Empty text parses to an empty list, and a failed read through LevelData gives an empty list
    // too, so without this check two failures would compare as equal.
    EXPECT_FALSE(text.empty()) << relative;
    return fieldsOf(LevelData::parseLevelText(text));
}

TEST(LevelDataNames, PuzzleAndAnswerFileNames)
{
    struct Case {
        GameType kind;
        int difficulty, level;
        const char *puzzle, *answer;
    };
    // The first number is the side of the board and the second is the difficulty less one, so
    // GAME_9G at difficulty 2, level 7 gives 9_1_7.json. The three 9 x 9 kinds share one naming
    // scheme, which leaves the directory as the only thing that tells their files apart.
    const Case cases[] = {
        {GAME_4G, 1, 1, "4_0_1.json", "a4_0_1.json"},    {GAME_4G, 1, 12, "4_0_12.json", "a4_0_12.json"},
        {GAME_6G, 1, 60, "6_0_60.json", "a6_0_60.json"}, {GAME_9G, 2, 7, "9_1_7.json", "a9_1_7.json"},
        {GAME_PG, 1, 10, "9_0_10.json", "a9_0_10.json"}, {GAME_XG, 3, 30, "9_2_30.json", "a9_2_30.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelData::fileName(c.kind, c.difficulty, c.level, false), c.puzzle);
        EXPECT_EQ(LevelData::fileName(c.kind, c.difficulty, c.level, true), c.answer);
    }
}

TEST(LevelDataEntries, OneCharacterPerFieldColonsSkipped)
{
    struct Case {
        const char* entry;
        Fields fields;
    };
    // A field is one character, not one number: "12:3:4" reads as 1, 2, 3, 4. A character that is
    // no digit still uses up its field and gives 0, so the leading space in " 3:1:0:7" shifts the
    // rest along and the 7 is dropped. A two-byte character counts as one field. Fields that are
    // not reached stay 0.
    const Case cases[] = {
        {"3:1:0:7", {3, 1, 0, 7}},     {"3:1:0", {3, 1, 0, 0}},       {"1:2:3:4:5:6", {1, 2, 3, 4}},
        {"3107", {3, 1, 0, 7}},        {"", {0, 0, 0, 0}},            {"::5", {5, 0, 0, 0}},
        {"a:b:c:d", {0, 0, 0, 0}},     {"-:1:+:3", {0, 1, 0, 3}},     {"12:3:4", {1, 2, 3, 4}},
        {"\xC3\xA9:1:2:3", {0, 1, 2, 3}}, {" 3:1:0:7", {0, 3, 1, 0}},
    };
    for (const auto& c : cases) {
        const ObjNum* record = LevelData::parseEntry(c.entry);
        EXPECT_EQ(Fields(record->col, record->row, record->spare, record->num), c.fields) << c.entry;
    }
}

TEST(LevelDataEntries, ExampleEntryIsCellTwelveOfANineByNineBoard)
{
    // Row 1 and column 3 give 1 * 9 + 3 = 12, counting cells from 0.
    const ObjNum* record = LevelData::parseEntry("3:1:0:7");
    EXPECT_EQ(record->row * 9 + record->col, 12);
    EXPECT_EQ(record->num, 7);
}

TEST(LevelDataText, OnlyStringsInsideInnerArraysCount)
{
    struct Case {
        const char* json;
        std::vector<Fields> records;
    };
    // The root must be an array, and a string counts at exactly the second level: those directly
    // in the root or one level deeper are skipped, as are numbers, null and booleans. The records
    // of all inner arrays end up in one flat list, in file order. Text that breaks off early
    // yields nothing.
    const Case cases[] = {
        {R"({"a": ["3:1:0:7"]})", {}},
        {R"("3:1:0:7")", {}},
        {"", {}},
        {"[[\"3:1:0:7\"", {}},
        {"[]", {}},
        {R"([1, "3:1:0:7", ["3:1:0:7"]])", {{3, 1, 0, 7}}},
        {R"([["0:0:0:1", 5, null, true, ["1:1:1:1"], "2:0:0:3"], [], ["8:8:2:9"]])",
         {{0, 0, 0, 1}, {2, 0, 0, 3}, {8, 8, 2, 9}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldsOf(LevelData::parseLevelText(c.json)), c.records) << c.json;
    }
}

class LevelDataFiles : public SudokuTest {};

TEST_F(LevelDataFiles, EachKindReadsItsOwnDirectory)
{
    struct Case {
        GameType kind;
        int difficulty, level;
        const char* directory;
    };
    const Case cases[] = {
        {GAME_4G, 1, 1, "json_g4"},   {GAME_6G, 1, 60, "json_g6"},    {GAME_9G, 2, 7, "json_g9"},
        {GAME_PG, 1, 30, "json_g9_p"}, {GAME_XG, 3, 30, "json_g9_x"},
    };
    auto* levels = LevelData::getInstance();
    for (const auto& c : cases) {
        // The expected side names the directory outright, so a kind that reads another kind's
        // folder is caught wherever the two files differ.
        const std::string folder = std::string("sd/") + c.directory + "/";
        EXPECT_EQ(fieldsOf(levels->parseJsonFile(c.kind, c.difficulty, c.level)),
                  committed(folder + LevelData::fileName(c.kind, c.difficulty, c.level, false)))
            << c.directory;
        EXPECT_EQ(fieldsOf(levels->parseAnswerJsonFile(c.kind, c.difficulty, c.level)),
                  committed(folder + LevelData::fileName(c.kind, c.difficulty, c.level, true)))
            << c.directory;
    }
}

TEST_F(LevelDataFiles, SameNamedFilesOfTheNineByNineSetsResolveToTheSetRead)
{
    const auto standard = committed("sd/json_g9/9_2_30.json");
    const auto pg = committed("sd/json_g9_p/9_2_30.json");
    const auto xg = committed("sd/json_g9_x/9_2_30.json");
    // The three files have the same name, so the reads below only prove something if their
    // contents differ. Difficulty 3 gives the 2 in the middle of the name.
    ASSERT_NE(standard, xg);
    ASSERT_NE(pg, xg);
    // Every set is read after the others, so each folder is already on the search list when it is
    // asked for again.
    const std::vector<std::pair<GameType, std::vector<Fields>>> reads = {
        {GAME_9G, standard}, {GAME_PG, pg}, {GAME_XG, xg}, {GAME_9G, standard}, {GAME_XG, xg}, {GAME_PG, pg},
    };
    for (const auto& [kind, expected] : reads) {
        EXPECT_EQ(fieldsOf(LevelData::getInstance()->parseJsonFile(kind, 3, 30)), expected) << kind;
    }
}

TEST_F(LevelDataFiles, ReadsForgetCachedPaths)
{
    tw::testing::TempFolder res;
    const std::string level = R"([["0:0:0:1"]])";
    res.write("sd/json_g4/4_0_5.json", level);
    // Moves the resource root for this test only, as SetUp points it back at the committed tree
    // before the next one.
    sudoku_test::useResources(res.path());
    EXPECT_EQ(LevelData::getInstance()->parseJsonFile(GAME_4G, 1, 5).size(), 1u);
    // The same path now holds two records. The second read must return both, so nothing kept from
    // the first read may answer it.
    res.write("sd/json_g4/4_0_5.json", R"([["0:0:0:1", "1:0:0:2"]])");
    EXPECT_EQ(LevelData::getInstance()->parseJsonFile(GAME_4G, 1, 5).size(), 2u);
}

TEST_F(LevelDataFiles, MalformedAndMissingFilesGiveEmptyLists)
{
    sudoku_test::useResources(sudoku_test::fixtureResources());
    auto* levels = LevelData::getInstance();
    EXPECT_TRUE(levels->parseJsonFile(GAME_4G, 1, 1).empty()) << "root is an object";
    EXPECT_TRUE(levels->parseJsonFile(GAME_4G, 1, 2).empty()) << "not JSON";
    EXPECT_TRUE(levels->parseAnswerJsonFile(GAME_4G, 1, 1).empty()) << "missing";
    // A record with number 0 stays in the list, so callers have to treat 0 as an empty cell
    // themselves.
    EXPECT_EQ(fieldsOf(levels->parseJsonFile(GAME_4G, 1, 3)),
              (std::vector<Fields>{{0, 0, 0, 1}, {1, 0, 0, 2}, {2, 0, 0, 0}, {3, 0, 0, 4}}));
    // 7 is no known board kind. It must give an empty list and a log line that names the value.
    EXPECT_TRUE(levels->parseJsonFile(static_cast<GameType>(7), 1, 1).empty());
    EXPECT_TRUE(logs.contains("LevelData: unknown board kind 7"));
}

TEST_F(LevelDataFiles, MissingAnswerOfACommittedKind)
{
    // A missing answer file is reported as an empty list, the same result as for a malformed one.
    // The board tests show what such a list means when a full board is checked.
    EXPECT_TRUE(LevelData::getInstance()->parseAnswerJsonFile(GAME_9G, 1, 31).empty());
}

} // namespace
