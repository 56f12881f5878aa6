#pragma once
// The Hex game as the store keeps it (keys of SixUserData): the 61 cells, the three tray slots, the
// score and the last score. Every change of the board model is written here whole, in one commit,
// so a kill keeps all of a drop or none of it.

#include <optional>

#include "hex/SixBoardModel.h"

class SixStoredGame {
public:
    SixStoredGame() = delete;

    // Cells, tray slots, score and last score from the model, and the best score when the model's
    // score passes it (or it is out of range).
    static void save(const SixBoardModel& model);
    // The ended game: every cell and tray slot -1 and the last score 0; the score stays, so the
    // result shows the final score. The emptied tray tells an ended game from a fresh deal.
    static void reset();
    // The stored game when it is live: a piece of its tray fits its board. A deal with nothing
    // dropped yet is live too, so leaving and coming back keeps the pieces. Stored values that are
    // no piece type read as empty, a last score out of range (StoredNumber) as 0; `report` logs each
    // of them, and a best score out of range.
    static std::optional<SixBoardModel> load(const SixUnitTable& table, bool report);
};
