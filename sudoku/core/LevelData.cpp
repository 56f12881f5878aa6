#include "sudoku/core/LevelData.h"

#include <array>
#include <cstdlib>

#include <rapidjson/document.h>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "sudoku/core/BoardKind.h"

namespace {

constexpr int kFieldCount = 4;

// The value of one character read as a decimal number: its digit, 0 for anything else.
int fieldValue(std::string_view character)
{
    const std::string text(character);
    return std::atoi(text.c_str());
}

} // namespace

LevelData* LevelData::getInstance()
{
    static LevelData* instance = new LevelData();
    return instance;
}

ObjNumList LevelData::parseJsonFile(GameType kind, int difficulty, int level)
{
    return read(kind, difficulty, level, false);
}

ObjNumList LevelData::parseAnswerJsonFile(GameType kind, int difficulty, int level)
{
    return read(kind, difficulty, level, true);
}

std::string LevelData::fileName(GameType kind, int difficulty, int level, bool answer)
{
    const BoardKind board = BoardKind::of(kind);
    return std::string(answer ? "a" : "") + std::to_string(board.size) + "_" + std::to_string(difficulty - 1) + "_" +
           std::to_string(level) + ".json";
}

ObjNumList LevelData::read(GameType kind, int difficulty, int level, bool answer)
{
    const BoardKind board = BoardKind::of(kind);
    if (!board.isKnown()) {
        tw::log("LevelData: unknown board kind %d", static_cast<int>(kind));
        return {};
    }
    auto& files = *tw::FileUtils::getInstance();
    // The three 9 x 9 sets share their file names: the set being read is searched first. Adding a
    // listed folder at the front moves it there, so the list keeps one entry per folder.
    files.addSearchPath("sd/" + std::string(board.directory), true);
    return parseLevelText(files.getStringFromFile(fileName(kind, difficulty, level, answer)));
}

ObjNumList LevelData::parseLevelText(std::string_view json)
{
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsArray()) {
        return {};
    }
    ObjNumList records;
    for (const auto& group : document.GetArray()) {
        if (!group.IsArray()) {
            continue;
        }
        for (const auto& entry : group.GetArray()) {
            if (entry.IsString()) {
                records.emplace_back(parseEntry(std::string_view(entry.GetString(), entry.GetStringLength())));
            }
        }
    }
    return records;
}

ObjNum* LevelData::parseEntry(std::string_view entry)
{
    std::array<int, kFieldCount> fields{};
    int field = 0;
    std::size_t at = 0;
    while (at < entry.size() && field < kFieldCount) {
        // One character is one UTF-8 sequence: a lead byte and its continuation bytes.
        std::size_t end = at + 1;
        while (end < entry.size() && (static_cast<unsigned char>(entry[end]) & 0xC0) == 0x80) {
            ++end;
        }
        const std::string_view character = entry.substr(at, end - at);
        if (character != ":") {
            fields[static_cast<std::size_t>(field++)] = fieldValue(character);
        }
        at = end;
    }
    return ObjNum::create(fields[0], fields[1], fields[2], fields[3]);
}
