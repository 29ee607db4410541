#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "App/QueryArguments.h"

namespace {

using App::QueryArguments;
using Arguments = std::vector<std::string>;

// The page's query string as the game's command line, as a player's or a test's link gives it.
TEST(QueryArgumentsTest, KnownParametersBecomeTheirOptions) {
    struct Case {
        std::string_view query;
        Arguments expected;
    };
    const Case cases[] = {
        {"", {"brackwall"}},
        {"?", {"brackwall"}},
        {"?bot=1&seed=3&levels=5", {"brackwall", "--bot", "--seed", "3", "--levels", "5"}},
        {"?bot=true&verbose", {"brackwall", "--bot", "--verbose"}},
        {"?bot=0&verbose=false", {"brackwall"}},
        {"?frames=120&showcase=result", {"brackwall", "--frames", "120", "--showcase", "result"}},
        {"?level=5&levels=1", {"brackwall", "--level", "5", "--levels", "1"}},
        {"?trace=1", {"brackwall", "--trace", "/dev/stdout"}},
        {"?trace=0", {"brackwall"}},
        {"?clock=fixed&trace=1", {"brackwall", "--fixed-clock", "--trace", "/dev/stdout"}},
        {"?clock=real", {"brackwall"}},
        {"?bot=1&save=1", {"brackwall", "--bot", "--data-dir", "/data"}},
        {"?sdk-config=Sdk/offline.json", {"brackwall", "--sdk-config", "/assets/Sdk/offline.json"}},
        // Escapes and '+' are decoded; a value CLI11 then refuses reaches it as given.
        {"?showcase=power%2Dups&seed=%31+", {"brackwall", "--showcase", "power-ups", "--seed", "1 "}},
        {"?seed=abc", {"brackwall", "--seed", "abc"}},
        // A broken escape stays as it is.
        {"?showcase=a%2", {"brackwall", "--showcase", "a%2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query));
        EXPECT_EQ(QueryArguments(c.query, "/assets", "/data"), c.expected);
    }
}

// A portal's own parameters, options that write files or read the player's folder, and asset
// paths that climb out of the assets never reach the command line.
TEST(QueryArgumentsTest, OtherParametersAndEscapingPathsAreLeftOut) {
    for (std::string_view query : {"?utm_source=portal&gclid=x", "?data-dir=/data&record=/data/x&replay=/etc/passwd",
                                   "?screenshot=/data/a.png", "?sdk-config=../data/settings.sqlite",
                                   "?sdk-config=Sdk/../../etc/passwd", "?sdk-config=/etc/passwd",
                                   "?sdk-config=", "?sdk-config=%2E%2E/x"}) {
        SCOPED_TRACE(std::string(query));
        EXPECT_EQ(QueryArguments(query, "/assets", "/data"), Arguments{"brackwall"});
    }
}

}  // namespace
