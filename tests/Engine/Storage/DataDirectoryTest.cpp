/*
 * Checks which folder `DataDirectory::Path()` picks from three environment variables, and that it
 * creates that folder. A table of cases drives one parameterised test, which points the variables
 * into a scratch folder and compares the result. Two plain tests cover a relative `XDG_DATA_HOME`
 * and a folder that cannot be made. The variables are the input of `Path()`, so each test sets
 * them before calling it.
 */
#include "Engine/Storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/Support/LogCapture.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::DataDirectory;
using Engine::LogType;
namespace fs = std::filesystem;

// Each case sets some of the sources (relative to a scratch folder) and names the folder that
// must win. An absent value unsets the source.
struct ResolutionCase {
    // Also becomes the suffix of the generated test name, so it has to be unique in the table and
    // made of letters and digits.
    const char* name;
    std::optional<std::string> dataDirVariable;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

class DataDirectoryTest : public ::testing::TestWithParam<ResolutionCase> {
protected:
    // Only used as scratch space; the case decides the variables itself.
    Testing::TempDataDirectory _scratch;
    Testing::ScopedEnvironment _environment;
};

TEST_P(DataDirectoryTest, ResolvesInOrderAndCreatesTheFolder) {
    const ResolutionCase& resolution = GetParam();
    const fs::path root = _scratch.Path();
    const auto inScratch = [&](const std::string& relative) { return (root / relative).string(); };
    const auto apply = [&](const char* variable, const std::optional<std::string>& value) {
        if (value) {
            // An empty value has to stay empty: joined to the scratch folder it would become the
            // folder's own path, and the empty case would test nothing.
            _environment.Set(variable, value->empty() ? "" : inScratch(*value));
        } else {
            _environment.Unset(variable);
        }
    };
    apply("BRACKWALL_DATA_DIR", resolution.dataDirVariable);
    apply("XDG_DATA_HOME", resolution.xdgDataHome);
    apply("HOME", resolution.home);

    const fs::path path = DataDirectory::Path();

    // The folder in `BRACKWALL_DATA_DIR` is used as it stands, while the other two sources get a
    // subfolder: "xdg" gives "xdg/brackwall".
    EXPECT_EQ(path, root / resolution.expected);
    // The test itself makes none of these folders, so `Path()` must also create the missing
    // parents, as in "home/.local/share/brackwall".
    EXPECT_TRUE(fs::is_directory(path));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryTest,
    ::testing::Values(
        ResolutionCase{"VariableBeatsXdg", "variable", "xdg", "home", "variable"},
        ResolutionCase{"XdgBeatsHome", std::nullopt, "xdg", "home", "xdg/brackwall"},
        ResolutionCase{"HomeLast", std::nullopt, std::nullopt, "home", "home/.local/share/brackwall"},
        // Empty values count as unset.
        ResolutionCase{"EmptyVariablesSkipped", "", "", "home", "home/.local/share/brackwall"}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

TEST(DataDirectoryFallback, RelativeXdgDataHomeIsIgnored) {
    Testing::TempDataDirectory scratch;
    Testing::ScopedEnvironment environment;
    environment.Unset("BRACKWALL_DATA_DIR");
    // A relative path would depend on the working directory, so the lookup must pass over it and
    // go on to `HOME`.
    environment.Set("XDG_DATA_HOME", "relative/data");
    environment.Set("HOME", scratch.Path().string());

    EXPECT_EQ(DataDirectory::Path(), scratch.Path() / ".local/share/brackwall");
}

TEST(DataDirectoryFailure, FolderThatCannotBeCreatedIsLoggedAndStillReturned) {
    Testing::TempDataDirectory scratch;
    const fs::path blocker = scratch.Path() / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is in place before
    // `Path()` tries to make a folder below it.
    std::ofstream(blocker) << "a file where a folder should be";
    Testing::ScopedEnvironment environment;
    environment.Set("BRACKWALL_DATA_DIR", (blocker / "data").string());
    Testing::LogCapture log;

    // The caller still gets the chosen path, so a failure shows up in the log and not in the
    // return value.
    EXPECT_EQ(DataDirectory::Path(), blocker / "data");
    EXPECT_EQ(log.Count(LogType::Error, {"data directory", (blocker / "data").string()}), 1);
}

}  // namespace
