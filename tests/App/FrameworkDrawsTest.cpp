// The framework's draws (a new install's A/B groups) at a player's start come from the system's
// entropy, so that installs do not all fall in one group; a run meant to repeat (a seed given, the
// bot, a replay) draws them from its seed like everything else.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/CommandLine.h"
#include "App/GameSession.h"
#include "Engine/Core/World.h"

namespace {

App::Options Parsed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "brackwall");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream errors;
    const App::ParsedCommandLine parsed = App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
    EXPECT_FALSE(parsed.exitCode) << errors.str();
    return parsed.options;
}

struct Draws {
    std::vector<int> framework;
    std::vector<int> gameplay;
};

// What a new session's world draws first, as a start would.
Draws FirstDraws(const App::Options& options) {
    std::ostringstream out;
    std::ostringstream errors;
    App::GameSession session(options, out, errors);
    Draws draws;
    for (int i = 0; i < 4; ++i) {
        draws.framework.push_back(session.World().FrameworkRandom().Range(0, 1 << 30));
        draws.gameplay.push_back(session.World().GameplayRandom().Range(0, 1 << 30));
    }
    return draws;
}

TEST(FrameworkDrawsTest, APlayersStartsDrawDifferentGroupsAndRepeatableRunsTheSameOnes) {
    const App::Options player = Parsed({"--headless"});
    const Draws first = FirstDraws(player);
    const Draws second = FirstDraws(player);
    EXPECT_NE(first.framework, second.framework) << "two installs drew the same groups";
    EXPECT_EQ(first.gameplay, second.gameplay) << "the game's own numbers still come from the seed";

    Engine::World seededOne;
    seededOne.SeedRandom(1);
    std::vector<int> fromSeedOne;
    for (int i = 0; i < 4; ++i) fromSeedOne.push_back(seededOne.FrameworkRandom().Range(0, 1 << 30));
    for (const std::vector<std::string>& repeatable : {std::vector<std::string>{"--headless", "--seed", "1"},
                                                       std::vector<std::string>{"--headless", "--bot"},
                                                       std::vector<std::string>{"--headless", "--replay", "run.jsonl"}}) {
        SCOPED_TRACE(repeatable.back());
        const App::Options options = Parsed(repeatable);
        EXPECT_EQ(FirstDraws(options).framework, fromSeedOne);
        EXPECT_EQ(FirstDraws(options).framework, fromSeedOne);
    }
}

}  // namespace
