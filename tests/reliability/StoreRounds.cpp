/*
 * Every value stored for a round is worked out from the round number alone, so what a finished
 * round must have left behind can be computed again. The settings go in first and the two property
 * lists after them, both into the folder that was made the writable path at the start.
 */
#include "tests/reliability/StoreRounds.h"

#include "engine/core/Data.h"
#include "engine/core/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"

namespace reliability {

void writeStoreRound(const std::string& folder, int round)
{
    auto* files = tw::FileUtils::getInstance();
    files->setWritablePath(folder);
    auto* settings = tw::Settings::getInstance();
    const std::string number = std::to_string(round);
    settings->setIntegerForKey("probe_round", round);
    settings->setBoolForKey("probe_odd", round % 2 == 1);
    // Texts and blobs of a few kilobytes make the database grow pages, not only rewrite one.
    settings->setStringForKey("probe_text", std::string(static_cast<std::size_t>(round % 7) * 1024 + 1, 'a') + number);
    // The fill byte runs from 0 to 250, so round 251 stores 2048 zero bytes before its digits.
    settings->setDataForKey("probe_blob", tw::Data::fromString(std::string(2048, static_cast<char>(round % 251)) + number));
    // Fifty keys are used in turn: round 53 overwrites the value round 3 left.
    settings->setIntegerForKey("probe_round_" + std::to_string(round % 50), round);

    tw::ValueVector cells;
    for (int i = 0; i < 81; ++i) {
        // Even cells hold a plain number, odd ones a nested list; round 9 gives {1, 1}.
        cells.emplace_back(i % 2 == 0 ? tw::Value(round) : tw::Value(tw::ValueVector{1, round % 9 + 1}));
    }
    files->writeValueMapToFile({{"round", round}, {"cells", tw::Value(std::move(cells))}},
                               files->getWritablePath() + "probe.plist");
    files->writeValueMapToFile({{"type", 3}, {"diff", round % 3 + 1}, {"level", round}},
                               files->getWritablePath() + "lastgame.plist");
}

}  // namespace reliability
