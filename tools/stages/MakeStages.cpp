// make_stages: designs the stage table ("make_stages assets/Stage/StageJson.json"). Each stage
// is picked from seeded candidate layouts, fixed cells laid out in symmetric motifs that cut the
// field into harder shapes and a few preset colours, as the one whose clear rate, measured with
// the stage checker's own seeded games, lies nearest the curve wanted at that place. The same
// build writes the same table every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/rules/FieldRules.hpp"
#include "tools/stagecheck/StageCheck.hpp"

namespace {

using game::GameDefines;
using Field = GameDefines::FieldPanels;
using T = GameDefines::PANEL_TYPE;

constexpr int kStageCount = 100;
constexpr int kSide = GameDefines::FieldColummCount;
// Screening uses the first games of the checker's own seeds; the finalists are measured with
// all of them, so the rate chosen is the rate the checker reports.
constexpr int kScreenGames = 64;
constexpr int kFinalGames = 200;
constexpr int kCandidates = 16;
constexpr int kFinalists = 4;
constexpr int kRounds = 6;
constexpr double kCloseEnough = 0.02;

// The endless start and stage 0: open, with two crossed pairs in the middle that invite lines.
constexpr Field kFirstStage = [] {
    Field field{};
    field.fill(T::_BLANK);
    field[14] = T::_0;
    field[15] = T::_1;
    field[20] = T::_1;
    field[21] = T::_0;
    return field;
}();

constexpr std::array<double, 10> kBlockMean{0.955, 0.87, 0.79, 0.71, 0.63,
                                            0.56,  0.49, 0.42, 0.35, 0.285};

// The clear rate wanted for a stage: block means fall by a steady step, and within a block the
// stages run from easier to harder so that each block starts with some relief.
double WantedRate(int index) {
    const int block = index / 10;
    const double place = (index % 10) / 9.0;  // 0 first, 1 last in the block
    const double mean = kBlockMean[static_cast<std::size_t>(block)];
    const double spread = block == 0 ? 0.025 : 0.12 * mean;
    return mean + spread * (1.0 - 2.0 * place);
}

// The rates a stage may come out at, with a margin inside the curve's limits: the first ten
// at least 90 %, none below 15 % or below half of its block's mean.
bool Acceptable(double rate, int index) {
    const int block = index / 10;
    if (block == 0) {
        return rate >= 0.915;
    }
    return rate >= std::max(0.18, 0.62 * kBlockMean[static_cast<std::size_t>(block)]);
}

struct Cell {
    int row;
    int column;
};

class Designer {
public:
    explicit Designer(std::uint32_t seed) : random_(seed) {}

    // A layout with about `fixedCount` fixed cells and `colourCount` preset colours, scattered
    // (they block lines) or in pairs of one colour (they invite a third).
    Field Candidate(int fixedCount, int colourCount) {
        Field field{};
        field.fill(T::_BLANK);
        const int symmetry = Pick(0, 7);
        int guard = 0;
        while (Count(field, T::_CANTDELETE) < fixedCount && ++guard < 64) {
            for (const Cell& cell : Motif()) {
                for (const Cell& image : Orbit(cell, symmetry)) {
                    At(field, image) = T::_CANTDELETE;
                }
            }
        }
        const bool pairs = Pick(0, 2) == 1;
        guard = 0;
        while (GameDefines::FieldSize - Count(field, T::_BLANK) - Count(field, T::_CANTDELETE) <
                   colourCount &&
               ++guard < 64) {
            const Cell cell{Pick(0, kSide), Pick(0, kSide)};
            const auto colour = static_cast<T>(Pick(0, 4));
            if (At(field, cell) != T::_BLANK) {
                continue;
            }
            if (!pairs) {
                At(field, cell) = colour;
                continue;
            }
            static constexpr std::array<Cell, 4> kSteps{{{0, 1}, {1, 0}, {1, 1}, {1, -1}}};
            const Cell step = kSteps[static_cast<std::size_t>(Pick(0, 4))];
            const Cell other{cell.row + step.row, cell.column + step.column};
            if (other.row < kSide && other.column >= 0 && other.column < kSide &&
                At(field, other) == T::_BLANK) {
                At(field, cell) = colour;
                At(field, other) = colour;
            }
        }
        return field;
    }

    int Pick(int min, int maxExclusive) {
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(random_);
    }

private:
    static T& At(Field& field, Cell cell) {
        return field[static_cast<std::size_t>(cell.row * kSide + cell.column)];
    }

    static int Count(const Field& field, T type) {
        return static_cast<int>(std::count(field.begin(), field.end(), type));
    }

    // A small shape of fixed cells at a random place: a cell, a domino, a wall, an L, a
    // square, a diagonal or a T.
    std::vector<Cell> Motif() {
        static const std::array<std::vector<Cell>, 11> kShapes{{
            {{0, 0}},
            {{0, 0}, {0, 1}},
            {{0, 0}, {1, 0}},
            {{0, 0}, {0, 1}, {0, 2}},
            {{0, 0}, {1, 0}, {2, 0}},
            {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
            {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
            {{0, 0}, {1, 0}, {1, 1}},
            {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
            {{0, 0}, {1, 1}, {2, 2}},
            {{0, 0}, {0, 1}, {0, 2}, {1, 1}},
        }};
        const auto& shape = kShapes[static_cast<std::size_t>(Pick(0, 11))];
        const int row = Pick(0, kSide);
        const int column = Pick(0, kSide);
        std::vector<Cell> cells;
        for (const Cell& c : shape) {
            if (row + c.row < kSide && column + c.column < kSide) {
                cells.push_back({row + c.row, column + c.column});
            }
        }
        return cells;
    }

    // The cell and its images under one of the field's symmetries: none, a left-right or an
    // up-down mirror, both mirrors, a half turn, a quarter turn, or the main diagonal.
    static std::vector<Cell> Orbit(Cell c, int symmetry) {
        const int last = kSide - 1;
        switch (symmetry) {
            case 1:
                return {c, {c.row, last - c.column}};
            case 2:
                return {c, {last - c.row, c.column}};
            case 3:
                return {c,
                        {c.row, last - c.column},
                        {last - c.row, c.column},
                        {last - c.row, last - c.column}};
            case 4:
                return {c, {last - c.row, last - c.column}};
            case 5:
                return {c,
                        {c.column, last - c.row},
                        {last - c.row, last - c.column},
                        {last - c.column, c.row}};
            case 6:
                return {c, {c.column, c.row}};
            default:
                return {c};
        }
    }

    std::mt19937 random_;
};

// A stage must start without lines and leave room for a bar of each orientation.
bool Playable(const Field& field) {
    return game::FieldRules::ScanField(field).lineCount == 0 &&
           stagecheck::RoomFor(field, game::SELECT_PANEL_TYPE::HORISONTAL) > 0 &&
           stagecheck::RoomFor(field, game::SELECT_PANEL_TYPE::VERTICAL) > 0;
}

int Differences(const Field& a, const Field& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

std::vector<T> FixedCells(const Field& field) {
    std::vector<T> fixed(field.size(), T::_BLANK);
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == T::_CANTDELETE) {
            fixed[i] = T::_CANTDELETE;
        }
    }
    return fixed;
}

// Different from every stage so far, and from its two predecessors in at least six cells and,
// where both have fixed cells, in their shape.
bool Distinct(const Field& field, const std::vector<Field>& earlier) {
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        if (earlier[i] == field) {
            return false;
        }
        if (i + 2 >= earlier.size() &&
            (Differences(earlier[i], field) < 6 || (FixedCells(field) != FixedCells(kFirstStage) &&
                                                    FixedCells(earlier[i]) == FixedCells(field)))) {
            return false;
        }
    }
    return true;
}

struct Measured {
    Field field;
    double rate = 0.0;
};

double Rate(const Field& field, int index, int games) {
    stagecheck::CheckOptions options;
    options.games = games;
    return stagecheck::CheckStage(field, index, stagecheck::StageTarget(index), options).clearRate;
}

// The fewest fixed cells a stage is designed with: from the second stage on the field is cut,
// more so in later blocks; preset colours and the target set the rest of the difficulty.
int LeastFixed(int index) {
    constexpr std::array<int, 10> kByBlock{1, 3, 4, 4, 5, 5, 6, 6, 7, 7};
    return index == 0 ? 0 : kByBlock[static_cast<std::size_t>(index / 10)];
}

Field Design(Designer& designer, int index, const std::vector<Field>& earlier, int& fixedGuess,
             int leastFixed) {
    const double wanted = WantedRate(index);
    const auto distance = [&](const Measured& m) {
        return std::abs(m.rate - wanted) + (Acceptable(m.rate, index) ? 0.0 : 1.0);
    };
    std::optional<Measured> best;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Measured> screened;
        for (int c = 0; c < kCandidates; ++c) {
            const int fixedCount = std::max(leastFixed, fixedGuess + designer.Pick(-2, 3));
            const int colourCount = designer.Pick(2, 9);
            const Field field = designer.Candidate(fixedCount, colourCount);
            if (!Playable(field) || !Distinct(field, earlier)) {
                continue;
            }
            screened.push_back({field, Rate(field, index, kScreenGames)});
        }
        std::sort(screened.begin(), screened.end(),
                  [&](const Measured& a, const Measured& b) { return distance(a) < distance(b); });
        for (std::size_t i = 0; i < screened.size() && i < static_cast<std::size_t>(kFinalists);
             ++i) {
            const Measured full{screened[i].field, Rate(screened[i].field, index, kFinalGames)};
            if (!best || distance(full) < distance(*best)) {
                best = full;
            }
        }
        if (best && distance(*best) <= kCloseEnough) {
            break;
        }
    }
    if (!best || (!Acceptable(best->rate, index) && leastFixed > 0)) {
        // Nothing on the curve with this many fixed cells: try with fewer.
        return Design(designer, index, earlier, fixedGuess, std::max(0, leastFixed - 1));
    }
    // Steer the next stage's fixed cells by whether this one came out too easy or too hard.
    const int fixedCount =
        static_cast<int>(std::count(best->field.begin(), best->field.end(), T::_CANTDELETE));
    fixedGuess =
        fixedCount + (best->rate > wanted + 0.03 ? 1 : 0) - (best->rate < wanted - 0.03 ? 1 : 0);
    std::cerr << "stage " << index << ": wanted " << wanted << ", got " << best->rate << " with "
              << fixedCount << " fixed\n";
    return best->field;
}

std::string TableText(const std::vector<Field>& stages) {
    std::string text = "{\n  \"stages\": [\n";
    for (std::size_t s = 0; s < stages.size(); ++s) {
        text += "    {\"panels\": [";
        for (std::size_t i = 0; i < stages[s].size(); ++i) {
            text += (i > 0 ? ", " : "") + std::to_string(static_cast<int>(stages[s][i]));
        }
        text += s + 1 < stages.size() ? "]},\n" : "]}\n";
    }
    return text + "  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_stages <table file>\n";
        return 2;
    }
    Designer designer(20261224);
    std::vector<Field> stages{kFirstStage};
    int fixedGuess = 0;
    while (stages.size() < static_cast<std::size_t>(kStageCount)) {
        const int index = static_cast<int>(stages.size());
        fixedGuess = std::max(fixedGuess, LeastFixed(index));
        stages.push_back(Design(designer, index, stages, fixedGuess, LeastFixed(index)));
    }
    std::ofstream out(argv[1], std::ios::trunc);
    out << TableText(stages);
    if (!out) {
        std::cerr << "make_stages: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "make_stages: " << stages.size() << " stages in " << argv[1] << "\n";
    return 0;
}
