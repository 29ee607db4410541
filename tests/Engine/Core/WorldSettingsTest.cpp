/*
 * Checks that a World keeps one settings store in the data directory and that a later World reads
 * back what was saved there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Core/World.h"
#include "Engine/Storage/SettingsStore.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

namespace fs = std::filesystem;

TEST(WorldSettingsTest, OneStoreInTheDataDirectoryForTheWorldsLifeThatTheNextWorldReads) {
    Testing::TempDataDirectory data;
    {
        Engine::World world;
        Engine::SettingsStore& store = world.Settings();
        EXPECT_EQ(&world.Settings(), &store) << "every scene and service of the run shares one";
        EXPECT_EQ(store.File(), data.Path() / "settings.sqlite");
        store.SetInt("level", 6);
        ASSERT_TRUE(store.Save());
        // Set after Save, and the world ends at the closing brace, so this value must not reach
        // the file.
        store.SetInt("unsaved", 1);
    }
    EXPECT_TRUE(fs::exists(data.Path() / "settings.sqlite"));

    Engine::World next;
    EXPECT_EQ(next.Settings().GetInt("level"), 6);
    EXPECT_FALSE(next.Settings().HasKey("unsaved")) << "only saved values survive the run";
}

}  // namespace
