#pragma once
// What the Sudoku screens make of a purse change: the gold sounds (add for a gain, cut otherwise)
// and the money and hint events the screens listen to.

#include "app/GameData.h"

class PurseAnnouncer : public GameData::Observer {
public:
    // Registers the one announcer with the purse; repeating it changes nothing.
    static void install();

    void moneyChanged(int delta) override;
    void tipsChanged(int delta) override;
};
