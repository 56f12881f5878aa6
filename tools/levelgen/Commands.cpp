/*
 * Turns a command line into one of four actions and an exit code. runCommand looks the command up
 * in a table, parseOptions sorts the remaining arguments by the option names in that row, and the
 * row's function then checks the values and does the work. Shared mistakes, such as unknown
 * options, are caught before that function runs; missing or malformed values are its own business.
 * Results go to the out stream and faults to err, so callers can pass any streams they like.
 */
#include "tools/levelgen/Commands.h"

#include "tools/levelgen/Generator.h"
#include "tools/levelgen/HexUnits.h"
#include "tools/levelgen/SolveLines.h"
#include "tools/levelgen/Verifier.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <span>

namespace levelgen {

namespace {

constexpr const char* kUsage = R"(usage: levelgen COMMAND [OPTIONS]

Commands:
  generate --out DIR [--seed S] [--pack NAME]...
      Writes the level packs (json_g4, json_g6, json_g9, json_g9_p, json_g9_x) into DIR, which is
      a resource tree's "sd" folder. The same seed writes the same files byte for byte; the
      default seed is the one the committed packs were made with.
  verify DIR [--pack NAME]...
      Checks every file of every pack under DIR and stops at the first fault (exit code 1).
  solve [--set standard|x|percent] [--grade]
      Reads puzzles from standard input, one a line (16, 36 or 81 characters, top row first,
      digits with '.' or '0' for empty cells) and prints for each the number of solutions up to 2
      and the solution when there is one; --grade adds the rating and the techniques needed.
  hex-units [--out FILE]
      Writes the hex game's unit table (unitInfo.json) to FILE or to standard output.

Every command takes --help.
)";

// Kept apart from 1, which means that the command was understood but its work failed.
constexpr int kUsageError = 2;

// Options of one command: flags, and values that may repeat.
struct Options {
    std::vector<std::string> positional;
    // Keyed by the option as typed, dashes included, with the values in the order given.
    std::map<std::string, std::vector<std::string>> values;
    std::vector<std::string> flags;
    // Not empty when parsing stopped early; the other members are then incomplete.
    std::string error;

    bool has(const std::string& flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
    // Gives a shared empty list for an option that was not used, so callers can loop or test
    // without a lookup of their own. The reference into values lasts only as long as these
    // Options.
    const std::vector<std::string>& all(const std::string& key) const {
        static const std::vector<std::string> none;
        const auto it = values.find(key);
        return it == values.end() ? none : it->second;
    }
};

// Sorts arguments into valued options, flags and positionals, and stops at the first fault. A
// valued option takes the next argument whatever it looks like: in "--out --seed", "--seed" is the
// folder.
Options parseOptions(std::span<const std::string> args, const std::vector<std::string>& valued,
                     const std::vector<std::string>& flagged) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
            if (i + 1 == args.size()) {
                options.error = arg + " needs a value";
                return options;
            }
            // Moving i on skips the value in the loop; arg stays bound to the option's own
            // element, so the key is not affected.
            options.values[arg].push_back(args[++i]);
        } else if (std::find(flagged.begin(), flagged.end(), arg) != flagged.end() || arg == "--help") {
            // --help is accepted here for every command, so no table row has to list it.
            options.flags.push_back(arg);
        } else if (arg.starts_with("-")) {
            options.error = "unknown option " + arg;
            return options;
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

// Fills chosen with the named packs in the order given, or with every pack when none is named. On
// an unknown name it reports the fault itself and returns false.
bool selectPacks(const Options& options, std::vector<const PackInfo*>& chosen, std::ostream& err) {
    for (const std::string& name : options.all("--pack")) {
        const PackInfo* pack = findPack(name);
        if (!pack) {
            err << "levelgen: no pack is called " << name << '\n';
            return false;
        }
        chosen.push_back(pack);
    }
    if (chosen.empty()) {
        for (const PackInfo& pack : packs()) {
            // These pointers are used after the loop, so packs() has to refer to storage that
            // lasts, not to a temporary.
            chosen.push_back(&pack);
        }
    }
    return true;
}

int generate(const Options& options, std::istream& /*in*/, std::ostream& out, std::ostream& err) {
    std::uint64_t seed = kPackSeed;
    if (!options.all("--seed").empty()) {
        // When --seed is repeated the last one counts.
        const std::string& text = options.all("--seed").back();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // Both tests are needed: "12x" parses as 12 and is caught only by the end pointer, while
        // "-1", an empty text and 2^64 set the error code.
        if (ec != std::errc() || end != text.data() + text.size()) {
            err << "levelgen: the seed \"" << text << "\" is not a whole number from 0 to 2^64 - 1\n";
            return kUsageError;
        }
    }
    if (options.all("--out").size() != 1) {
        err << "levelgen: generate needs one --out DIR\n";
        return kUsageError;
    }
    std::vector<const PackInfo*> chosen;
    if (!selectPacks(options, chosen, err)) {
        return kUsageError;
    }
    // Stops at the first pack that fails; those written before it stay on disk.
    for (const PackInfo* pack : chosen) {
        std::string error;
        if (!writePack(*pack, seed, options.all("--out").front(), error)) {
            err << "levelgen: " << error << '\n';
            return 1;
        }
        out << "levelgen: wrote " << pack->dir << " (" << pack->difficulties * pack->levels << " levels, seed " << seed
            << ")\n";
    }
    return 0;
}

int verify(const Options& options, std::istream& /*in*/, std::ostream& out, std::ostream& err) {
    if (options.positional.size() != 1) {
        err << "levelgen: verify needs one folder (the \"sd\" folder of a resource tree)\n";
        return kUsageError;
    }
    std::vector<const PackInfo*> chosen;
    if (!selectPacks(options, chosen, err)) {
        return kUsageError;
    }
    const std::filesystem::path dir = options.positional.front();
    int levels = 0;
    for (const PackInfo* pack : chosen) {
        const Verdict verdict = verifyPack(dir / pack->dir, *pack);
        // Added up over the packs for the closing line, which is printed only when all of them
        // pass.
        levels += verdict.levels;
        if (!verdict.ok) {
            err << "levelgen: " << (dir / verdict.fault).string() << '\n';
            return 1;
        }
    }
    out << "levelgen: " << levels << " levels in " << chosen.size() << " packs verified\n";
    return 0;
}

// Only settles the cell set, standard unless --set says otherwise; solveLines does the reading and
// printing, and its result becomes the exit code.
int solve(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    SetKind kind = SetKind::Standard;
    if (!options.all("--set").empty()) {
        const auto named = setKindFromName(options.all("--set").back());
        if (!named) {
            err << "levelgen: the set is standard, x or percent, not " << options.all("--set").back() << '\n';
            return kUsageError;
        }
        kind = *named;
    }
    return solveLines(kind, options.has("--grade"), in, out, err);
}

int hexUnits(const Options& options, std::istream& /*in*/, std::ostream& out, std::ostream& err) {
    const std::string text = hex::unitTableJson(hex::unitTableFromGeometry());
    // Without --out nothing but the table is printed, so the output can be redirected straight
    // into a file.
    if (options.all("--out").empty()) {
        out << text;
        return 0;
    }
    const std::string& path = options.all("--out").back();
    // Binary mode keeps line ends as they are; text mode on Windows would write "\n" as "\r\n".
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so a write that fails only then, on a full disk for instance,
    // still shows in the test below. A file that could not be opened shows there too.
    file.close();
    if (!file) {
        err << "levelgen: cannot write " << path << '\n';
        return 1;
    }
    out << "levelgen: wrote " << path << '\n';
    return 0;
}

// One row per command: its options and the function that runs it.
struct Command {
    std::string_view name;
    std::vector<std::string> valued;
    std::vector<std::string> flagged;
    // Only verify takes an argument that is not an option (its folder).
    bool takesPositional;
    // Returns the process exit code. The shared signature lets one table hold all commands, so
    // those that read no input leave that parameter unnamed.
    int (*run)(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);
};

// The table is static, so the returned pointer stays valid after the call; null means there is no
// such command.
const Command* findCommand(std::string_view name) {
    static const std::array<Command, 4> kCommands{{
        {"generate", {"--out", "--seed", "--pack"}, {}, false, generate},
        {"verify", {"--pack"}, {}, true, verify},
        {"solve", {"--set"}, {"--grade"}, false, solve},
        {"hex-units", {"--out"}, {}, false, hexUnits},
    }};
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [name](const Command& c) { return c.name == name; });
    return it == kCommands.end() ? nullptr : &*it;
}

} // namespace

int runCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty() || args.front() == "--help" || args.front() == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? kUsageError : 0;
    }
    const std::string& name = args.front();
    const Command* command = findCommand(name);
    if (!command) {
        err << "levelgen: unknown command " << name << "\n" << kUsage;
        return kUsageError;
    }
    // The command's own name is left out. Taking begin() + 1 relies on the check for empty args
    // above.
    Options options = parseOptions(std::span<const std::string>(args.begin() + 1, args.end()), command->valued,
                                   command->flagged);
    // An error from parsing is kept, not overwritten. "solve x" ends here with "unexpected
    // argument x", since only the table row knows whether a positional is allowed.
    if (options.error.empty() && !command->takesPositional && !options.positional.empty()) {
        options.error = "unexpected argument " + options.positional.front();
    }
    if (!options.error.empty()) {
        err << "levelgen: " << name << ": " << options.error << '\n';
        return kUsageError;
    }
    // Tested before the command runs, so "generate --help" does not complain about a missing
    // --out; after the error check, so an unknown option beside --help still fails.
    if (options.has("--help")) {
        out << kUsage;
        return 0;
    }
    return command->run(options, in, out, err);
}

} // namespace levelgen
