/*
 * Drives a per-world registry that maps string paths to builder functions and keeps the template a
 * builder made for later loads. The fixture sets up a fresh world with one scene and one counting
 * builder. Its cases then load, clone, destroy and re-register, and read the build count and the
 * recorder's log to tell a kept template from a rebuilt one. A second, parameterised fixture
 * covers paths and builders for which loading must give null and log an error naming the path.
 */
#include <gmock/gmock.h>
#include <stdexcept>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/Recorder.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

constexpr const char* FpsView = "Ostrel/Prefabs/FpsView";
constexpr float Frame = 0.02f;

// A world with a scene (one object) and a library whose FpsView template holds a child with a
// recorder, counting how often its builder runs.
class TemplateLibraryTest : public ::testing::Test {
protected:
    // The builder captures this, so it reaches the log and the counter when a load runs it, not at
    // registration. It returns the root of what it made; the label hangs below that root and
    // shares its template state.
    TemplateLibraryTest() {
        SceneManager::Of(world).Register(0, "Game", [](World& w) { w.CreateObject("Level"); });
        library.Register(FpsView, [this](World& w) {
            ++builds;
            GameObject* view = w.CreateTemplate("FpsView");
            w.CreateObject("Label", view)->AddComponent<Recorder>(log, "label");
            return view;
        });
    }

    std::vector<std::string> log;  // outlives the world, whose objects write to it
    World world;
    // Declared after the world because members are initialised in declaration order and Of needs a
    // constructed world.
    TemplateLibrary& library = TemplateLibrary::Of(world);
    int builds = 0;
};

TEST_F(TemplateLibraryTest, BuildsATemplateOnFirstLoadAndGivesTheSameOneAfter) {
    EXPECT_TRUE(library.Has(FpsView));
    EXPECT_EQ(builds, 0) << "registering builds nothing";
    GameObject* view = library.Load(FpsView);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsTemplate());
    // A separate std::string with the same characters must find the same entry, so the lookup goes
    // by content and not by the address of the literal.
    EXPECT_EQ(library.Load(std::string(FpsView)), view);
    EXPECT_EQ(builds, 1);
    world.RunFrame(Frame);
    EXPECT_TRUE(log.empty()) << "a template runs no callbacks";
}

TEST_F(TemplateLibraryTest, ATemplateOutlivesSceneLoadsAndStillClones) {
    // The scene must be loaded before the clone is made, so that the clone belongs to it and is
    // destroyed by the next load.
    ASSERT_TRUE(SceneManager::Of(world).LoadScene(0));
    GameObject* view = library.Load(FpsView);
    // The clone is the only object whose recorder may write. It logs Create and Enable here, then
    // Disable and Destroy at the first reload; the second reload adds nothing, which leaves
    // exactly four entries.
    world.Clone(*view);
    ASSERT_TRUE(SceneManager::Of(world).LoadScene(0));
    ASSERT_TRUE(SceneManager::Of(world).LoadScene(0));

    EXPECT_EQ(library.Load(FpsView), view);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(view->IsDestroyed());
    EXPECT_THAT(log, ElementsAre("label.Create", "label.Enable", "label.Disable", "label.Destroy"))
        << "the copy went with its scene";
    ASSERT_NE(world.Clone(*view), nullptr);
    EXPECT_EQ(world.RootObjects().size(), 3u) << "the level, the template and the new copy";
}

TEST_F(TemplateLibraryTest, ADestroyedTemplateIsBuiltAgainOnTheNextLoad) {
    world.Destroy(library.Load(FpsView));
    world.RunFrame(Frame);
    // The address is not compared with the old one, since freed memory may be handed out again.
    // The count of two builds is what shows that the template is new.
    GameObject* rebuilt = library.Load(FpsView);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->IsDestroyed());
    EXPECT_EQ(builds, 2);
}

TEST_F(TemplateLibraryTest, RegisteringAgainReplacesABuilderButNotABuiltTemplate) {
    int others = 0;
    // Counts its own runs through a reference. Loading the dialog runs it once; registering it for
    // the view's path after that template exists must not run it, so the count ends at 1.
    const auto other = [&](World& w) {
        ++others;
        return w.CreateTemplate("Other");
    };
    library.Register("Ostrel/Prefabs/GdprDialog", [](World& w) { return w.CreateTemplate("Dialog"); });
    library.Register("Ostrel/Prefabs/GdprDialog", other);
    EXPECT_EQ(library.Load("Ostrel/Prefabs/GdprDialog")->Name(), "Other");

    GameObject* view = library.Load(FpsView);
    library.Register(FpsView, other);  // the framework registers its paths again at each scene
    EXPECT_EQ(library.Load(FpsView), view);
    EXPECT_EQ(others, 1);
}

TEST_F(TemplateLibraryTest, ABuilderCanLoadTheTemplatesItIsMadeOf) {
    library.Register("Ostrel/HyperCasual/Prefabs/CpiKit", [](World& w) {
        GameObject* kit = w.CreateTemplate("CpiKit");
        // The view has not been loaded before, so this nested Load runs a second builder while the
        // kit's own load is still under way. The library has to allow that for a different path.
        w.Clone(*TemplateLibrary::Of(w).Load(FpsView), kit);
        return kit;
    });
    GameObject* kit = library.Load("Ostrel/HyperCasual/Prefabs/CpiKit");
    ASSERT_NE(kit, nullptr);
    ASSERT_EQ(kit->GetTransform().Children().size(), 1u);
    EXPECT_TRUE(kit->GetTransform().Children()[0]->Owner().IsTemplate()) << "the copy is part of the kit";
    EXPECT_NE(library.Load(FpsView), nullptr);
}

TEST_F(TemplateLibraryTest, ABuilderThatThrowsLeavesThePathLoadableAgain) {
    bool fail = true;
    // The flag is captured by reference, so the same registered builder throws on the first load
    // and succeeds on the second. The exception must reach the caller without leaving the path
    // marked as being built, a state in which a load gives null.
    library.Register("Ostrel/Prefabs/GdprDialog", [&fail](World& w) {
        if (fail) throw std::runtime_error("not yet");
        return w.CreateTemplate("GdprDialog");
    });
    EXPECT_THROW(library.Load("Ostrel/Prefabs/GdprDialog"), std::runtime_error);
    fail = false;
    EXPECT_NE(library.Load("Ostrel/Prefabs/GdprDialog"), nullptr);
}

struct BadPath {
    const char* name;
    const char* path;
    TemplateLibrary::Builder build;  // registered under the path when set
};

class BadPathTest : public TemplateLibraryTest, public ::testing::WithParamInterface<BadPath> {};

TEST_P(BadPathTest, LoadsNothingAndNamesThePathInAnError) {
    if (GetParam().build) library.Register(GetParam().path, GetParam().build);
    Testing::LogCapture errors;
    EXPECT_EQ(library.Load(GetParam().path), nullptr);
    // At least one error, not exactly one, because a builder that loads its own path can have both
    // the inner and the outer load report it.
    EXPECT_GE(errors.Count(LogType::Error, {GetParam().path}), 1);
    EXPECT_EQ(library.Load(GetParam().path), nullptr) << "and again on the next try";
}

// The last case checks that recursion ends: the outer load runs the builder, the inner load of the
// same path must give null instead of running it again, and the builder passes that null back to
// the outer load.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadPathTest,
    ::testing::Values(BadPath{"NothingRegistered", "Ostrel/Prefabs/Missing", nullptr},
                      BadPath{"BuilderGivesNull", "Ostrel/Prefabs/Null", [](World&) -> GameObject* { return nullptr; }},
                      BadPath{"BuilderGivesAnObjectInPlay", "Ostrel/Prefabs/Live",
                              [](World& w) { return w.CreateObject("Live"); }},
                      BadPath{"BuilderGivesAPartOfATemplate", "Ostrel/Prefabs/Part",
                              [](World& w) { return w.CreateObject("Part", w.CreateTemplate("Whole")); }},
                      BadPath{"BuilderLoadsItself", "Ostrel/Prefabs/Loop",
                              [](World& w) { return TemplateLibrary::Of(w).Load("Ostrel/Prefabs/Loop"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateLibraryTest, AnUnknownPathIsNotHad) {
    EXPECT_FALSE(library.Has("Ostrel/Prefabs/Missing"));
    EXPECT_FALSE(library.Has("ostrel/prefabs/fpsview")) << "paths are exact";
}

}  // namespace
