// tw-game-script GAME: prints the driver script the reliability tests play for GAME (sudoku, block,
// hex, twenty), followed by the way back to the hub, to run it by hand or under valgrind
// (tests/reliability/valgrind-scripts).

#include <cstdio>
#include <string>

#include "tests/reliability/GameScripts.h"

int main(int argc, char** argv)
{
    if (argc == 2) {
        for (const reliability::GameScript& script : reliability::gameScripts()) {
            if (script.game == argv[1]) {
                for (const std::string& command : script.commands) {
                    std::printf("%s\n", command.c_str());
                }
                for (const std::string& command : script.leave) {
                    std::printf("%s\n", command.c_str());
                }
                std::printf("objects\nquit\n");
                return 0;
            }
        }
    }
    std::fprintf(stderr, "usage: tw-game-script sudoku|block|hex|twenty\n");
    return 2;
}
