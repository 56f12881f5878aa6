/*
 * Hands the arguments after the program name to runCommand and returns its exit status.
 */
#include "tools/levelgen/Commands.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return levelgen::runCommand(args, std::cin, std::cout, std::cerr);
}
