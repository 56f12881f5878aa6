#pragma once
// The saved board of a level ("K_D_Ldata.plist" in the writable folder): cell index to the entered
// number, or to the array of note digits of a notes cell. Reading checks every entry against the
// board before handing it on; what does not fit is logged with the file's name and skipped.

#include <functional>
#include <string>
#include <vector>

class SavedBoard {
public:
    struct Entry {
        int index = 0; // row * size + col
        int num = 0;   // the entered number; unused for a notes cell
        std::vector<int> notes;
        bool notesCell = false;
    };
    using IsTaken = std::function<bool(int index)>;
    using Install = std::function<void(const Entry& entry)>;

    SavedBoard() = delete;

    // "3_2_17data.plist"
    static std::string fileName(int kind, int difficulty, int level);
    // Hands the usable entries of file `name` to `install` in the file's order: a cell of a board of
    // `size` that is not taken (asked as each entry comes, so an index written twice is taken the
    // second time), a number in 1 ... size, notes of which at least one is in 1 ... size (the others
    // dropped). A missing file hands nothing; one that does not parse hands nothing (logged by the
    // reader).
    static void read(const std::string& name, int size, const IsTaken& isTaken, const Install& install);
    static void write(const std::string& name, const std::vector<Entry>& entries);
};
