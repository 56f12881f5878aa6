/*
 * Turns a board's entries into a dictionary file keyed by cell index, and back. Writing stores
 * each entry as a number or an array of digits. Reading checks the key first, then picks the
 * reader by the value's type, and installs entries one at a time, so the caller's taken test
 * already sees the cells installed before. An entry that fails is logged and skipped without
 * stopping the rest.
 */
#include "sudoku/core/SavedBoard.h"

#include <charconv>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/storage/FileUtils.h"

namespace {

// The lines begin "SudokuBoard:": the file is read for a board, and its faults are the board's.

bool parseIndex(const std::string& key, int& index)
{
    const char* end = key.data() + key.size();
    // from_chars stops at the first character that does not fit, so last == end is what refuses a
    // key such as "12a"; a number too large for int comes back as a fault.
    const auto [last, fault] = std::from_chars(key.data(), end, index);
    return !key.empty() && fault == std::errc() && last == end;
}

bool inRange(int num, int size) { return num >= 1 && num <= size; }

std::optional<int> cellOf(const std::string& file, const std::string& key, int size,
                          const SavedBoard::IsTaken& isTaken)
{
    int index = 0;
    // On a 9 x 9 board the keys 0 to 80 pass. "-1" parses as a number and is stopped here, before
    // isTaken can use it as an index.
    if (!parseIndex(key, index) || index < 0 || index >= size * size) {
        tw::log("SudokuBoard: %s: key \"%s\" is not a cell of the board, ignored", file.c_str(), key.c_str());
        return std::nullopt;
    }
    if (isTaken(index)) {
        tw::log("SudokuBoard: %s: cell %d is already taken, entry ignored", file.c_str(), index);
        return std::nullopt;
    }
    return index;
}

bool readNumber(const std::string& file, const tw::Value& value, int size, SavedBoard::Entry& entry)
{
    entry.num = value.asInt();
    if (!inRange(entry.num, size)) {
        tw::log("SudokuBoard: %s: cell %d holds %s, not a number of the board, ignored", file.c_str(), entry.index,
                value.getDescription().c_str());
        return false;
    }
    return true;
}

bool readNotes(const std::string& file, const tw::Value& value, int size, SavedBoard::Entry& entry)
{
    entry.notesCell = true;
    for (const tw::Value& element : value.asValueVector()) {
        if (inRange(element.asInt(), size)) {
            entry.notes.push_back(element.asInt());
        } else {
            tw::log("SudokuBoard: %s: cell %d has note %s, not a number of the board, ignored", file.c_str(),
                    entry.index, element.getDescription().c_str());
        }
    }
    // Without this check an array whose digits were all dropped would become a notes cell without
    // notes.
    if (entry.notes.empty()) {
        tw::log("SudokuBoard: %s: cell %d has no usable notes, ignored", file.c_str(), entry.index);
        return false;
    }
    return true;
}

tw::Value valueOf(const SavedBoard::Entry& entry)
{
    if (!entry.notesCell) {
        return tw::Value(entry.num);
    }
    tw::ValueVector notes;
    for (int digit : entry.notes) {
        notes.emplace_back(digit);
    }
    return tw::Value(std::move(notes));
}

} // namespace

std::string SavedBoard::fileName(int kind, int difficulty, int level)
{
    return std::to_string(kind) + "_" + std::to_string(difficulty) + "_" + std::to_string(level) + "data.plist";
}

void SavedBoard::read(const std::string& name, int size, const IsTaken& isTaken, const Install& install)
{
    auto* files = tw::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + name;
    if (!files->isFileExist(path)) {
        return;
    }
    // A file that does not parse reads as an empty dictionary (logged by the reader).
    for (const auto& [key, value] : files->getValueMapFromFile(path)) {
        const std::optional<int> index = cellOf(name, key, size, isTaken);
        if (!index) {
            continue;
        }
        Entry entry;
        // Set before either reader runs, because their log lines name the cell.
        entry.index = *index;
        // Only an array means notes; every other type goes through asInt and the range check.
        const bool notes = value.getType() == tw::Value::Type::VECTOR;
        if (notes ? readNotes(name, value, size, entry) : readNumber(name, value, size, entry)) {
            install(entry);
        }
    }
}

void SavedBoard::write(const std::string& name, const std::vector<Entry>& entries)
{
    tw::ValueMap saved;
    for (const Entry& entry : entries) {
        saved.insert(std::to_string(entry.index), valueOf(entry));
    }
    auto* files = tw::FileUtils::getInstance();
    files->writeValueMapToFile(saved, files->getWritablePath() + name);
}
