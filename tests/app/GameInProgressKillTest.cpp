// A game killed for real: a child process plays on a preference file and is killed (SIGKILL),
// at random moments of a game and at the moments around its end; a new session on the same file
// must then offer exactly the last completed drop to continue, or, for a game that had ended,
// keep what it earned and offer nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/ContinueDriver.hpp"
#include "game/play/PuzzleBehaviour.hpp"

namespace {

using namespace continue_driver;

void Announce(int fd, std::int32_t number) {
    if (::write(fd, &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
        ::_exit(3);
    }
}

// Reads one announcement; false once the child is gone.
bool Listen(int fd, std::int32_t& number) {
    return ::read(fd, &number, sizeof number) == static_cast<ssize_t>(sizeof number);
}

// A child process that runs `play` on a session over the folder's preference file. `play` is
// given the announcement pipe; the child waits to be killed once it returns.
class Child {
public:
    Child(const PrefsFolder& folder, unsigned seed, const std::function<void(Sim&, int)>& play) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            ::alarm(60);  // never outlives a parent that failed to kill it
            Sim sim(folder.Options(seed));
            play(sim, fds[1]);
            for (;;) {
                ::pause();
            }
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~Child() {
        Kill();
        ::close(fd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int Fd() const { return fd_; }
    void Kill() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

// --- Kills at random moments -------------------------------------------------------------

constexpr int kMaxDrops = 14;
constexpr int kKills = 24;
// A drag runs three frames; a kill lands anywhere in it or in the write that follows.
constexpr int kMaxDelayMicroseconds = 6000;

// An endless game from a fresh store: the board after each drop (entry 0: before the first).
struct Trajectory {
    std::vector<json> boards;
    bool ended = false;  // the last drop ended the game
};

// The same game for the reference and the child: same seed, same taps, same choice of drop.
// `announce` is told +j before drop j and -j after it.
Trajectory PlayEndless(Sim& sim, const std::function<void(std::int32_t)>& announce) {
    Trajectory trajectory;
    sim.Run("wait 1.5");
    sim.Run("tap EndlessModeButton");
    sim.Run("wait 0.5");
    sim.Run("step");
    trajectory.boards.push_back(Board(sim.State()));
    for (std::int32_t drop = 1; drop <= kMaxDrops && !trajectory.ended; ++drop) {
        announce(drop);
        if (!DropFitting(sim)) {
            break;
        }
        announce(-drop);
        const json state = sim.State();
        trajectory.boards.push_back(Board(state));
        trajectory.ended = state["stalemate"].get<bool>();
    }
    announce(0);
    return trajectory;
}

unsigned KillSeed() {
    if (const char* given = std::getenv("PUZZLE_KILL_SEED")) {
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device{}();
}

TEST(GameInProgressKill, AtRandomMomentsContinueGivesBackTheLastCompletedDrop) {
    const unsigned seed = KillSeed();
    SCOPED_TRACE("PUZZLE_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const unsigned gameSeed = random();
    Trajectory reference;
    {
        Sim sim([&] {
            sim::SimOptions options = Sim::Options();
            options.seed = gameSeed;
            return options;
        }());
        reference = PlayEndless(sim, [](std::int32_t) {});
    }
    const int drops = static_cast<int>(reference.boards.size()) - 1;
    ASSERT_GE(drops, 2) << "the game needs drops to be killed between";
    std::uniform_int_distribution<int> target(1, drops);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    PrefsFolder folder("kill-random");
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::filesystem::remove(folder.File());
        const std::int32_t at = target(random);
        std::int32_t started = 0;
        std::int32_t finished = 0;
        {
            Child child(folder, gameSeed, [](Sim& sim, int fd) {
                PlayEndless(sim, [fd](std::int32_t number) { Announce(fd, number); });
            });
            std::int32_t number = 0;
            while (Listen(child.Fd(), number) && number != at && number != 0) {
                (number > 0 ? started : finished) = number > 0 ? number : -number;
            }
            (number > 0 ? started : finished) = number > 0 ? number : -number;
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            child.Kill();
            while (Listen(child.Fd(), number)) {
                if (number != 0) {
                    (number > 0 ? started : finished) = number > 0 ? number : -number;
                }
            }
        }
        // The drop under way when the kill came may or may not have been written.
        std::vector<int> candidates{finished};
        if (started > finished) {
            candidates.push_back(started);
        }

        Sim sim(folder.Options(gameSeed + 1));
        sim.Run("step 5");
        const json menu = sim.State();
        if (!HasButton(menu, "ContinueButton")) {
            const bool noneWritten = finished == 0;
            const bool endedWritten = reference.ended && candidates.back() == drops;
            ASSERT_TRUE(noneWritten || endedWritten)
                << "no Continue after drop " << finished << " of " << drops;
            if (endedWritten && finished == drops) {
                EXPECT_EQ(menu["highScore"], reference.boards.back()["score"]);
            }
            continue;
        }
        sim.Run("tap ContinueButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        const json board = Board(sim.State());
        bool matches = false;
        for (const int drop : candidates) {
            matches =
                matches || (drop > 0 && board == reference.boards[static_cast<std::size_t>(drop)]);
        }
        ASSERT_TRUE(matches) << "killed after drop " << finished << " (drop " << started
                             << " under way); continued with " << board.dump();
    }
}

// --- Kills around the end of a game ---------------------------------------------------------

enum class Moment { BeforeLastDrop, LastDrop, SecondBeforeResult, Result };

struct EndCase {
    const char* what;
    const char* button;
    Moment moment;
    bool continueOffered;
};

// A game with one ordinary drop (written through), then the last drop arranged: the child is
// killed at `moment`. The ordinary drop's board goes to `expected` in the folder.
void PlayToTheEnd(Sim& sim, int fd, const EndCase& c, const PrefsFolder& folder, int scoreBefore) {
    const auto at = [&](Moment moment) {
        if (moment == c.moment) {
            Announce(fd, 1);
            for (;;) {
                ::pause();
            }
        }
    };
    sim.StartPlay(c.button);
    if (!DropFitting(sim)) {
        ::_exit(4);
    }
    std::ofstream(folder.File().string() + ".expected") << Board(sim.State()).dump();
    sim.Find<game::PuzzleBehaviour>()->score = scoreBefore;
    ArrangeLastDrop(sim);
    at(Moment::BeforeLastDrop);
    sim.Run("drag 0 7");
    if (!sim.State()["stalemate"].get<bool>()) {
        ::_exit(5);
    }
    at(Moment::LastDrop);
    sim.Run("wait 0.5");
    if (sim.State()["sequence"] != "PLAY") {
        ::_exit(6);
    }
    at(Moment::SecondBeforeResult);
    sim.Run("wait 0.6");
    if (sim.State()["sequence"] != "RESULT") {
        ::_exit(7);
    }
    at(Moment::Result);
}

// Kills the child at the case's moment; true when it reached it.
bool KillAt(const PrefsFolder& folder, const EndCase& c, int scoreBefore) {
    Child child(folder, 7,
                [&](Sim& sim, int fd) { PlayToTheEnd(sim, fd, c, folder, scoreBefore); });
    std::int32_t number = 0;
    return Listen(child.Fd(), number) && number == 1;
}

json Expected(const PrefsFolder& folder) {
    std::ifstream in(folder.File().string() + ".expected");
    return json::parse(in);
}

TEST(GameInProgressKill, AStageKilledAroundItsEndIsContinuedBeforeItsLastDropAndSettledAfter) {
    constexpr int kScoreBefore = 28;  // target 30 at level 0: the last drop's 3 points clear it
    const EndCase cases[] = {
        {"the frame before the last drop", "StageModeButton", Moment::BeforeLastDrop, true},
        {"the frame of the last drop", "StageModeButton", Moment::LastDrop, false},
        {"the second before the result", "StageModeButton", Moment::SecondBeforeResult, false},
        {"the result", "StageModeButton", Moment::Result, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsFolder folder("kill-end");
        ASSERT_TRUE(KillAt(folder, c, kScoreBefore)) << "the child did not reach the moment";
        Sim sim(folder.Options(3));
        sim.Run("step 5");
        json state = sim.State();
        EXPECT_EQ(Warnings(sim), std::vector<std::string>{});
        ASSERT_EQ(HasButton(state, "ContinueButton"), c.continueOffered);
        if (c.continueOffered) {
            EXPECT_EQ(state["texts"]["LevelText"], "lv1");
            sim.Run("tap ContinueButton");
            sim.Run("wait 0.5");
            sim.Run("step");
            EXPECT_EQ(Board(sim.State()), Expected(folder));
            continue;
        }
        EXPECT_EQ(state["texts"]["LevelText"], "lv2") << "the clear raised the level once";
        Sim again(folder.Options(4));
        again.Run("step 5");
        EXPECT_EQ(again.State()["texts"]["LevelText"], "lv2") << "and only once";
        EXPECT_FALSE(HasButton(again.State(), "ContinueButton"));
    }
}

TEST(GameInProgressKill, AnEndlessGameKilledInTheSecondBeforeItsResultKeepsItsHighScore) {
    constexpr int kScoreBefore = 40;
    const EndCase c{"the frame of the last drop", "EndlessModeButton", Moment::LastDrop, false};
    PrefsFolder folder("kill-endless");
    ASSERT_TRUE(KillAt(folder, c, kScoreBefore));
    Sim sim(folder.Options(3));
    sim.Run("step 5");
    const json state = sim.State();
    EXPECT_FALSE(HasButton(state, "ContinueButton"));
    EXPECT_EQ(state["highScore"], kScoreBefore + kLastDropPoints);
}

TEST(GameInProgressKill, AContinuedGameKilledInItsCountdownIsOfferedAgain) {
    PrefsFolder folder("kill-countdown");
    json expected;
    {
        Sim sim(folder.Options());
        sim.StartPlay("StageModeButton");
        ASSERT_TRUE(DropFitting(sim));
        ASSERT_TRUE(DropFitting(sim));
        expected = Board(sim.State());
    }
    {
        Child child(folder, 11, [](Sim& sim, int fd) {
            sim.Run("step 5");
            sim.Run("tap ContinueButton");
            sim.Run("wait 0.5");
            Announce(fd, sim.State()["sequence"] == "COUNTDOWN" ? 1 : 2);
        });
        std::int32_t number = 0;
        ASSERT_TRUE(Listen(child.Fd(), number));
        ASSERT_EQ(number, 1) << "the child was not in the count-down";
    }
    Sim sim(folder.Options(12));
    sim.Run("step 5");
    ASSERT_TRUE(HasButton(sim.State(), "ContinueButton"));
    sim.Run("tap ContinueButton");
    sim.Run("wait 0.5");
    sim.Run("step");
    EXPECT_EQ(Board(sim.State()), expected);
}

}  // namespace
