#pragma once
// The writes of one round of the store probe: every kind of stored setting and two property lists,
// all of them holding the round's number, so the stored state names the last round that completed.

#include <string>

namespace reliability {

/// Writes round `round` into the writable folder `folder` through tw::Settings and tw::FileUtils.
void writeStoreRound(const std::string& folder, int round);

}  // namespace reliability
