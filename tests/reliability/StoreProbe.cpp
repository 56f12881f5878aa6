// tw-store-probe DIR ROUNDS: writes rounds 1 ... ROUNDS of the store probe into the writable folder
// DIR and prints "round N" once round N is completely written. The crash-safety test kills it at
// random moments, mostly in the middle of a write.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/reliability/StoreRounds.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tw-store-probe DIR ROUNDS\n");
        return 2;
    }
    const int rounds = std::atoi(argv[2]);
    for (int round = 1; round <= rounds; ++round) {
        reliability::writeStoreRound(argv[1], round);
        std::printf("round %d\n", round);
        std::fflush(stdout);
    }
    return 0;
}
