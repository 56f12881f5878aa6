/*
 * Answers a stream of puzzles, one line each. forEachLine cuts the input into lines,
 * Grid::fromLine checks each, and solveLine counts the solutions and may grade the puzzle, with
 * the solver and grader that Solvers keeps for that size. Answers gather in one string and go out
 * in large pieces, in input order.
 */
#include "tools/levelgen/SolveLines.h"

#include "tools/levelgen/Grader.h"
#include "tools/levelgen/Solver.h"

#include <array>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace levelgen {

namespace {

// The house sets, solvers and graders of one run of solve, made on the first line of each size.
class Solvers {
public:
    explicit Solvers(SetKind kind) : kind_(kind) {}

    struct Entry {
        // The member order matters: houses is initialised first because solver and grader are
        // built from *houses.
        explicit Entry(const HouseSet& set) : houses(std::make_unique<HouseSet>(set)), solver(*houses), grader(*houses) {}
        std::unique_ptr<HouseSet> houses;
        Solver solver;
        Grader grader;
    };

    const Entry& forSize(int size) {
        std::unique_ptr<Entry>& entry = entries_[static_cast<std::size_t>(size)];
        if (!entry) {
            // The X and percent rules exist only on 9 x 9, so smaller boards get the standard set.
            // The size has to be one that make knows, since its result is dereferenced directly.
            entry = std::make_unique<Entry>(*HouseSet::make(size, size == 9 ? kind_ : SetKind::Standard));
        }
        return *entry;
    }

private:
    SetKind kind_;
    std::array<std::unique_ptr<Entry>, kMaxSize + 1> entries_;
};

// One output line per input line: "0", "2", or "1 SOLUTION", with the grade appended on request.
void solveLine(const Grid& puzzle, const Solvers::Entry& entry, bool withGrade, std::string& line) {
    Grid solution;
    // The limit of 2 ends the search at the second solution, which is enough to show that a puzzle
    // is not unique and keeps the count to one digit.
    const int count = entry.solver.countSolutions(puzzle, 2, &solution);
    line += static_cast<char>('0' + count);
    if (count == 1) {
        line += ' ';
        line += solution.toLine();
    }
    if (count == 1 && withGrade) {
        const Grade grade = entry.grader.grade(puzzle);
        std::string needs = grade.techniqueList();
        if (!grade.solved) {
            needs += needs.empty() ? "guessing" : ",guessing";
        }
        line += " rating=";
        line += grade.solved ? std::to_string(grade.rating) : "none";
        line += " needs=";
        line += needs.empty() ? "nothing" : needs;
    }
    line += '\n';
}

// Calls `onLine` with each line of `in` (without its end of line), reading large blocks: the
// solver answers a line in microseconds, so reading character by character would be most of the time.
template <typename F>
void forEachLine(std::istream& in, F&& onLine) {
    constexpr std::size_t kBlock = 1 << 16;
    std::string text;
    std::size_t begin = 0;
    for (;;) {
        // The unfinished line at the end moves to the front and the next block is read in behind
        // it: with 30 bytes left over, reading starts at offset 30. This shifts the text, so a
        // view given to onLine holds only during that call.
        const std::size_t kept = text.size() - begin;
        text.erase(0, begin);
        begin = 0;
        text.resize(kept + kBlock);
        in.read(text.data() + kept, static_cast<std::streamsize>(kBlock));
        text.resize(kept + static_cast<std::size_t>(in.gcount()));
        if (text.size() == kept) {
            break;
        }
        for (std::size_t end = text.find('\n', begin); end != std::string::npos; end = text.find('\n', begin)) {
            onLine(std::string_view(text).substr(begin, end - begin));
            begin = end + 1;
        }
    }
    // A last line without a newline is still here; input that ends in a newline leaves nothing, so
    // no extra line is reported.
    if (!text.empty()) {
        onLine(std::string_view(text));
    }
}

} // namespace

int solveLines(SetKind kind, bool withGrade, std::istream& in, std::ostream& out, std::ostream& err) {
    constexpr std::size_t kFlushBytes = 1 << 16;
    Solvers solvers(kind);
    int result = 0;
    int number = 0;
    std::string answers;
    forEachLine(in, [&](std::string_view text) {
        ++number;
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
        }
        std::string error;
        const auto puzzle = Grid::fromLine(text, &error);
        if (!puzzle) {
            err << "levelgen: line " << number << ": " << error << '\n';
            // A bad line still gets its output line, so answers stay matched to input lines, and
            // the run goes on.
            answers += "invalid\n";
            result = 1;
        } else {
            solveLine(*puzzle, solvers.forSize(puzzle->size), withGrade, answers);
        }
        if (answers.size() >= kFlushBytes) {
            out.write(answers.data(), static_cast<std::streamsize>(answers.size()));
            answers.clear();
        }
    });
    out.write(answers.data(), static_cast<std::streamsize>(answers.size()));
    out.flush();
    return result;
}

} // namespace levelgen
