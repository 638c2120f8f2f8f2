// Seeded games of the sensible player over a stage table, and the reports made from them.
#include "tools/stagecheck/StageCheck.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/core/Random.hpp"
#include "engine/io/Json.hpp"
#include "game/rules/FieldRules.hpp"
#include "game/rules/TrayDraw.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace stagecheck {
namespace {

using game::GameDefines;
using Field = GameDefines::FieldPanels;
using Piece = GameDefines::SelectPanels;
using PANEL_TYPE = GameDefines::PANEL_TYPE;
using PANEL_POS = GameDefines::PANEL_POS;

// A bar of one colour: only where its cells fall matters for the room it finds.
constexpr Piece Bar(game::SELECT_PANEL_TYPE orientation) {
    // Blank first, then the bar's own cells, because CanPlace is given the whole piece and not a
    // list of cells.
    Piece piece{};
    piece.fill(PANEL_TYPE::_BLANK);
    for (const PANEL_POS pos : *game::BarPlacesOf(orientation)) {
        piece[GameDefines::Index(pos)] = PANEL_TYPE::_0;
    }
    return piece;
}

constexpr Piece kAcross = Bar(game::SELECT_PANEL_TYPE::HORISONTAL);
constexpr Piece kUpright = Bar(game::SELECT_PANEL_TYPE::VERTICAL);

// Tries each field cell as the anchor of the piece, so the result runs from 0 to FieldSize. One
// stretch of free cells counts once for each anchor that fits.
int PlacesFor(const Field& field, const Piece& piece) {
    int places = 0;
    for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
        places += game::FieldRules::CanPlace(field, idx, piece) ? 1 : 0;
    }
    return places;
}

// Places where a bar of either orientation still fits: how much room the field leaves.
int RoomLeft(const Field& field) {
    return PlacesFor(field, kAcross) + PlacesFor(field, kUpright);
}

// The three pieces on offer and the type each was drawn as. Slots are filled in order from one
// random stream, so the same seed and the same sequence of refilled slots give the same pieces.
struct Tray {
    std::array<Piece, game::TraySlotCount> pieces{};
    game::TraySlotTypes types;

    explicit Tray(engine::Random& random) {
        for (Piece& piece : pieces) {
            // Refill hands the slot's present piece to DrawBarPiece, so the first draw for a slot
            // gets a blank one.
            piece.fill(PANEL_TYPE::_BLANK);
        }
        for (int slot = 0; slot < game::TraySlotCount; ++slot) {
            Refill(random, slot);
        }
    }

    void Refill(engine::Random& random, int slot) {
        const auto s = static_cast<std::size_t>(slot);
        // The type comes first: it is drawn with the types of the whole tray in view, the outgoing
        // one of this slot included, and the piece is then drawn for it. Swapping the two draws
        // would change the games that a seed gives.
        types[s] = game::DrawRefillType(random, types, slot);
        pieces[s] = game::DrawBarPiece(random, *types[s], pieces[s], true);
    }
};

// The values of -1 lie below what a real drop yields, so the first legal drop replaces them even
// if it scores 0 and leaves no room. A slot still at -1 means that no drop was found.
struct Move {
    int slot = -1;
    int points = -1;
    int room = -1;
    Field field{};
};

// Looks one drop ahead: most points first, then most room left on the field after the drop. A full
// tie keeps the move found first, that is the lower slot and then the lower cell index. The
// returned field already has the drop applied.
std::optional<Move> BestMove(const Field& field,
                             const std::array<Piece, game::TraySlotCount>& pieces) {
    Move best;
    for (int slot = 0; slot < game::TraySlotCount; ++slot) {
        const Piece& piece = pieces[static_cast<std::size_t>(slot)];
        // A piece equal to an earlier slot's has the same moves; the earlier slot is kept.
        if (std::find(pieces.begin(), pieces.begin() + slot, piece) != pieces.begin() + slot) {
            continue;
        }
        for (int idx = 0; idx < GameDefines::FieldSize; ++idx) {
            const auto drop = game::FieldRules::DropPiece(field, idx, piece);
            // Drops worth fewer points than the best are left out before RoomLeft, which scans the
            // field twice.
            if (!drop || drop->scan.Points() < best.points) {
                continue;
            }
            const int room = RoomLeft(drop->field);
            // Fewer points were ruled out above, so room decides between equal points only. With a
            // best of 10 points and room 20, a drop of 10 points and room 22 takes over, while one
            // of 10 points and room 20 does not.
            if (drop->scan.Points() > best.points || room > best.room) {
                best = Move{slot, drop->scan.Points(), room, drop->field};
            }
        }
    }
    if (best.slot < 0) {
        return std::nullopt;
    }
    return best;
}

// A positive request is taken as it is, even above 8; the limit of 8 applies only to the automatic
// choice.
int ThreadCount(const CheckOptions& options) {
    if (options.threads > 0) {
        return options.threads;
    }
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1, and
    // turns 16 into 8.
    const unsigned offered = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(offered, 1U, 8U));
}

// Takes a share, not a percentage: 0.305 becomes "30.5 %". The longest text for a share up to 1 is
// "100.0 %", 7 characters, which is the column width in the reports.
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

// Both ends are inclusive. They and lowest are positions in the results vector, not the stages'
// own index fields.
struct Block {
    int first = 0;
    int last = 0;
    double mean = 0.0;
    int lowest = 0;
};

std::vector<Block> BlocksOfTen(const std::vector<StageResult>& results) {
    std::vector<Block> blocks;
    for (std::size_t first = 0; first < results.size(); first += 10) {
        // The last block may be short: 25 results give 0-9, 10-19 and 20-24, and the mean of the
        // last is taken over 5.
        const std::size_t end = std::min(first + 10, results.size());
        Block block{static_cast<int>(first), static_cast<int>(end - 1), 0.0,
                    static_cast<int>(first)};
        for (std::size_t i = first; i < end; ++i) {
            block.mean += results[i].clearRate;
            if (results[i].clearRate < results[static_cast<std::size_t>(block.lowest)].clearRate) {
                block.lowest = static_cast<int>(i);
            }
        }
        block.mean /= static_cast<double>(end - first);
        blocks.push_back(block);
    }
    return blocks;
}

// The player's game over any tray: `pieces` gives the three pieces now, `refill(slot)` a new one.
template <class Pieces, class RefillSlot>
GameResult Play(const Field& start, int target, Pieces pieces, RefillSlot refill) {
    Field field = start;
    GameResult result;
    // The score is tested before each drop, so play stops as soon as the target is reached and the
    // final score may lie above it. The pieces are asked for anew each turn because refill has
    // changed one of them.
    while (result.score < target && result.drops < MaxDrops &&
           game::FieldRules::AnyPieceFits(field, pieces())) {
        const auto move = BestMove(field, pieces());
        if (!move) {
            break;
        }
        field = move->field;
        result.score += move->points;
        ++result.drops;
        // Only the slot just played gets a new piece; the other two stay for the next turn.
        refill(move->slot);
    }
    // Judged by score alone: reaching the target on the last allowed drop still counts, and a
    // target of 0 is cleared without a drop.
    result.cleared = result.score >= target;
    return result;
}

// Runs work(i) for i from 0 to count - 1 on up to `threads` threads.
template <class Work>
void ForEachIndex(int count, int threads, Work work) {
    // Declared before the workers on purpose. Locals are destroyed in reverse order, so the
    // jthreads are joined while the counter they share still exists, and the function returns only
    // once the work is finished.
    std::atomic<int> next{0};
    const auto run = [&] {
        // The atomic increment hands each index to exactly one thread, and a slow item holds up
        // only the thread that took it.
        for (int i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::jthread> workers;
    // Counts from 1 because the calling thread works too: 4 threads for 2 items start one extra
    // thread, and 1 thread starts none.
    for (int t = 1; t < std::min(threads, count); ++t) {
        workers.emplace_back(run);
    }
    run();
}

}  // namespace

// The opening tray and the refills draw from the same generator, so a field, a target and a seed
// fix the whole game.
GameResult PlayGame(const Field& start, int target, std::uint32_t seed) {
    engine::Random random;
    random.Seed(seed);
    Tray tray(random);
    return Play(
        start, target, [&tray]() -> const auto& { return tray.pieces; },
        [&](int slot) { tray.Refill(random, slot); });
}

// Builds a new tray from the given generator state, so one date's state can start a game on each
// layout with the same opening pieces.
GameResult PlayDailyGame(const Field& start, int target, const game::Pcg32& pieces) {
    game::DailyTray tray(pieces);
    return Play(
        start, target, [&tray]() -> const auto& { return tray.Pieces(); },
        [&tray](int slot) { tray.Refill(slot); });
}

std::vector<DailyLayoutResult> CheckDailyPool(const game::StageTable& table,
                                              const DailyCheckOptions& options) {
    const int dates = std::max(options.dates, 0);
    // Each date's generator is made once and kept, so the layouts are compared over the same
    // dates. One date without a puzzle gives up the whole check, and the empty result tells the
    // caller so.
    std::vector<game::Pcg32> pieces;
    for (int d = 0; d < dates; ++d) {
        const auto puzzle = game::MakeDailyPuzzle(options.first.AddDays(d), table);
        if (!puzzle) {
            return {};
        }
        pieces.push_back(puzzle->pieces);
    }
    std::vector<DailyLayoutResult> results;
    for (std::size_t p = 0; p < game::DailyPool.size(); ++p) {
        const game::DailyLayout layout = game::DailyPool[p];
        const Field field = FieldOf(table.stages[static_cast<std::size_t>(layout.stage)]);
        // Sized before the threads start: each game writes its own element, so no lock is needed.
        std::vector<GameResult> played(static_cast<std::size_t>(dates));
        // ThreadCount reads only the thread setting; the two zeros play no part.
        ForEachIndex(dates, ThreadCount(CheckOptions{0, 0, options.threads}), [&](int d) {
            played[static_cast<std::size_t>(d)] =
                PlayDailyGame(field, layout.target, pieces[static_cast<std::size_t>(d)]);
        });
        DailyLayoutResult result{static_cast<int>(p), layout.stage, layout.target, 0.0, 0.0, 0.0};
        // Summed on one thread in date order, so the averages don't depend on how the games were
        // shared out.
        for (const GameResult& game : played) {
            result.clearRate += game.cleared ? 1.0 : 0.0;
            result.meanDrops += game.drops;
            result.meanScore += game.score;
        }
        if (dates > 0) {
            result.clearRate /= dates;
            result.meanDrops /= dates;
            result.meanScore /= dates;
        }
        results.push_back(result);
    }
    return results;
}

std::vector<std::string> DailyFaults(const std::vector<DailyLayoutResult>& results) {
    std::vector<std::string> faults;
    for (const DailyLayoutResult& r : results) {
        // A rate exactly at the minimum passes. The message spells out its percentage, so it has
        // to be changed along with DailyMinClearRate.
        if (r.clearRate < DailyMinClearRate) {
            faults.push_back("daily layout " + std::to_string(r.poolIndex) + " (stage " +
                             std::to_string(r.stage) + ") clears " + Percent(r.clearRate) +
                             ", below 30 %");
        }
    }
    return faults;
}

std::string FormatDailyText(const std::vector<DailyLayoutResult>& results, int dates) {
    std::ostringstream out;
    char line[96];
    out << "daily pool, the pieces of " << dates << " dates\n";
    out << "layout  stage  target  clear     drops   score\n";
    for (const DailyLayoutResult& r : results) {
        std::snprintf(line, sizeof line, "%6d  %5d  %6d  %7s  %6.1f  %6.1f\n", r.poolIndex, r.stage,
                      r.target, Percent(r.clearRate).c_str(), r.meanDrops, r.meanScore);
        out << line;
    }
    const auto faults = DailyFaults(results);
    out << "\npool: " << (faults.empty() ? "holds" : "broken") << "\n";
    for (const std::string& fault : faults) {
        out << "  " << fault << "\n";
    }
    return out.str();
}

// Any orientation other than HORISONTAL is counted as upright.
int RoomFor(const Field& field, game::SELECT_PANEL_TYPE orientation) {
    return PlacesFor(field,
                     orientation == game::SELECT_PANEL_TYPE::HORISONTAL ? kAcross : kUpright);
}

int StageTarget(int index) {
    return GameDefines::GetTargetScore(index);
}

StageResult CheckStage(const Field& field, int index, int target, const CheckOptions& options) {
    const int games = std::max(options.games, 0);
    std::vector<GameResult> played(static_cast<std::size_t>(games));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int g = next++; g < games; g = next++) {
            // The seed follows the game number, not the thread: seed 100 with 3 games plays 100,
            // 101 and 102 however they are spread. The unsigned sum wraps round past its largest
            // value.
            played[static_cast<std::size_t>(g)] =
                PlayGame(field, target, options.seed + static_cast<std::uint32_t>(g));
        }
    };
    std::vector<std::jthread> workers;
    for (int t = 1; t < std::min(ThreadCount(options), games); ++t) {
        workers.emplace_back(work);
    }
    work();
    // Destroying the jthreads joins them. Without it the sums below could read games that are
    // still being written.
    workers.clear();

    StageResult result{index, target, 0.0, 0.0, 0.0};
    // Without games the rates stay 0, which also avoids a division by zero.
    if (games == 0) {
        return result;
    }
    for (const GameResult& game : played) {
        result.clearRate += game.cleared ? 1.0 : 0.0;
        result.meanDrops += game.drops;
        result.meanScore += game.score;
    }
    result.clearRate /= games;
    result.meanDrops /= games;
    result.meanScore /= games;
    return result;
}

// Stages run one after another, with the threads shared inside each. All get the same options, so
// game number g starts from the same seed on each stage. The target follows from the position in
// the table.
std::vector<StageResult> CheckTable(const game::StageTable& table, const CheckOptions& options) {
    std::vector<StageResult> results;
    for (std::size_t i = 0; i < table.stages.size(); ++i) {
        const int index = static_cast<int>(i);
        results.push_back(CheckStage(FieldOf(table.stages[i]), index, StageTarget(index), options));
    }
    return results;
}

Field FieldOf(const game::Stage& stage) {
    return game::StageField(stage.panels);
}

game::ParsedStageTable LoadTableFile(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    // The file type is checked as well because on some systems a directory can be opened as a
    // stream. The error_code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        return {game::StageTable{}, file.string() + ": missing or unreadable"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return game::ParseStageTable(file.string(), text.str());
}

// Rules for single stages come first, then those for blocks of ten. One stage can be listed
// several times: the fourth stage at 10 % breaks both the rule for the first ten and the 15 %
// floor.
std::vector<std::string> CurveFaults(const std::vector<StageResult>& results) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const StageResult& r = results[i];
        if (i < 10 && r.clearRate < 0.9) {
            faults.push_back("stage " + std::to_string(r.index) + " clears " +
                             Percent(r.clearRate) + ", the first ten need at least 90 %");
        }
        if (r.clearRate < 0.15) {
            faults.push_back("stage " + std::to_string(r.index) + " clears " +
                             Percent(r.clearRate) + ", below 15 %");
        }
    }
    const auto blocks = BlocksOfTen(results);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        // The means must fall strictly from block to block, so an equal mean is a fault too. The
        // first block has nothing before it to compare with.
        if (b > 0 && block.mean >= blocks[b - 1].mean) {
            faults.push_back("block " + std::to_string(b) + " averages " + Percent(block.mean) +
                             ", not below block " + std::to_string(b - 1) + "'s " +
                             Percent(blocks[b - 1].mean));
        }
        for (int i = block.first; i <= block.last; ++i) {
            const StageResult& r = results[static_cast<std::size_t>(i)];
            // Catches a stage far harder than its neighbours: in a block averaging 60 %, a stage
            // at 29 % is reported and one at 30 % is not.
            if (r.clearRate < block.mean / 2.0) {
                faults.push_back("stage " + std::to_string(r.index) + " clears " +
                                 Percent(r.clearRate) + ", below half of block " +
                                 std::to_string(b) + "'s " + Percent(block.mean));
            }
        }
    }
    return faults;
}

std::string FormatText(const std::vector<StageResult>& results) {
    std::ostringstream out;
    char line[96];
    out << "stage  target  clear     drops   score\n";
    for (const StageResult& r : results) {
        std::snprintf(line, sizeof line, "%5d  %6d  %7s  %6.1f  %6.1f\n", r.index, r.target,
                      Percent(r.clearRate).c_str(), r.meanDrops, r.meanScore);
        out << line;
    }
    out << "\nblock  stages  target  mean clear  lowest\n";
    for (const Block& block : BlocksOfTen(results)) {
        const StageResult& low = results[static_cast<std::size_t>(block.lowest)];
        // The block number comes from its first position, so 20 gives block 2, and the target
        // shown is that of the block's first stage. The temporary texts from Percent live until
        // the call ends, so passing their c_str() is valid.
        std::snprintf(line, sizeof line, "%5d  %2d-%-3d  %6d  %10s  stage %d (%s)\n",
                      block.first / 10, block.first, block.last,
                      results[static_cast<std::size_t>(block.first)].target,
                      Percent(block.mean).c_str(), low.index, Percent(low.clearRate).c_str());
        out << line;
    }
    const auto faults = CurveFaults(results);
    out << "\ncurve: " << (faults.empty() ? "holds" : "broken") << "\n";
    for (const std::string& fault : faults) {
        out << "  " << fault << "\n";
    }
    return out.str();
}

std::string FormatJson(const std::vector<StageResult>& results) {
    // Serves only as the owner of the memory that the values below are built in, so it has to
    // outlive them.
    engine::JsonDocument document;
    engine::JsonAllocator& allocator = document.GetAllocator();
    engine::Json stages(rapidjson::kArrayType);
    for (const StageResult& r : results) {
        engine::Json stage(rapidjson::kObjectType);
        stage.AddMember("index", engine::JsonNumber(r.index), allocator);
        stage.AddMember("target", engine::JsonNumber(r.target), allocator);
        // Written as a share from 0 to 1, unlike the percentages of the text report.
        stage.AddMember("clearRate", engine::JsonNumber(r.clearRate), allocator);
        stage.AddMember("meanDrops", engine::JsonNumber(r.meanDrops), allocator);
        stage.AddMember("meanScore", engine::JsonNumber(r.meanScore), allocator);
        // PushBack moves the value and leaves stage null, which is why a new object is made for
        // each result.
        stages.PushBack(stage, allocator);
    }
    engine::Json whole(rapidjson::kObjectType);
    whole.AddMember("stages", stages, allocator);
    return engine::WriteJson(whole, engine::JsonKeyOrder::AsAdded) + "\n";
}

}  // namespace stagecheck
