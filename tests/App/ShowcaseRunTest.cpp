// Every showcase opens, plays headless under the showcase bot and ends cleanly: the bot's taps
// and swipes go through the same input a player uses, so a showcase that breaks under a player's
// hands breaks here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "App/HeadlessRun.h"
#include "App/Showcases/Showcase.h"
#include "Game/Data/GameParameter.h"
#include "Sdk/Runtime/SdkRuntime.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

using ::testing::HasSubstr;

namespace {

class ShowcaseRunTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { ASSERT_TRUE(Game::Data::GameParameter::Load(Engine::Assets())); }

    Testing::TempDataDirectory data;
};

TEST_P(ShowcaseRunTest, PlaysUnderTheBotWithoutAnError) {
    App::Options options;
    options.headless = true;
    options.bot = true;
    options.showcase = GetParam();
    options.frames = 1200;  // 20 s: long enough for the bot to press everything a few times
    std::ostringstream out;
    const Testing::LogCapture log;
    const App::RunSummary summary = App::RunHeadless(options, out);
    EXPECT_EQ(summary.exitCode, 0) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("showcase " + GetParam() + ": simulated 20.00 s in 1200 frames"));
    for (const Engine::LogEntry& entry : log.Entries()) {
        EXPECT_NE(entry.type, Engine::LogType::Error) << entry.text;
        EXPECT_NE(entry.type, Engine::LogType::Exception) << entry.text;
    }
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const App::Showcases::Showcase& showcase : App::Showcases::All()) names.emplace_back(showcase.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryShowcase, ShowcaseRunTest, ::testing::ValuesIn(Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
