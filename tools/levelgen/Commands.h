#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace levelgen {

// The command line of the levelgen tool: generate, verify, solve and hex-units. Arguments exclude
// the program name; the result is the process exit code.
int runCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace levelgen
