/*
 * Checks that templates stay inert and that cloning one yields a live, self-contained copy. The
 * fixture builds a two-level template: a launcher on the root refers to a recorder on its child.
 * Cloning copies each component through Clone() and then lets OnCloned redirect such references by
 * way of a CloneMap. The recorder's log shows when callbacks run, which must happen for copies and
 * not for the template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/World.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/Recorder.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// A designer-set value and a reference into its own template, which a copy must point at
// its own counterpart.
struct Launcher : Component {
    float power = 1.0f;
    Recorder* muzzle = nullptr;
    // The copy constructor takes over power and also the raw muzzle pointer, which at this stage
    // still points into the source.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Launcher>(*this); }
    // Swaps the source's recorder for the matching one in the copy. Without this step, each clone
    // would drive the template's muzzle.
    void OnCloned(const CloneMap& map) override { muzzle = map.Remap(muzzle); }
};

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        prefab = world.CreateTemplate("Cannon");
        launcher = prefab->AddComponent<Launcher>();
        launcher->power = 7.5f;
        // Parenting to the template is enough to make this object part of it, so the recorder
        // added below logs nothing.
        GameObject* muzzle = world.CreateObject("Muzzle", prefab);
        muzzle->GetTransform().SetLocalPosition({0, 1, 2});
        launcher->muzzle = muzzle->AddComponent<Recorder>(log, "muzzle");
    }
    std::vector<std::string> log;  // outlives the world, whose objects write to it
    World world;
    GameObject* prefab;
    Launcher* launcher;
};

TEST_F(TemplateTest, ATemplateNeverRunsCallbacks) {
    world.RunFrames(3, 0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(prefab->ActiveInHierarchy());
    // The child was made with CreateObject, not CreateTemplate, so it has its template state from
    // its parent.
    EXPECT_TRUE(prefab->GetTransform().Child(0)->Owner().IsTemplate());
}

TEST_F(TemplateTest, ACloneCopiesChildrenValuesAndPointsReferencesAtItsOwnParts) {
    GameObject* parent = world.CreateObject("Lane");
    GameObject* copy = world.Clone(*prefab, parent);

    ASSERT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    auto* copiedLauncher = copy->GetComponent<Launcher>();
    ASSERT_NE(copiedLauncher, nullptr);
    EXPECT_NE(copiedLauncher, launcher);
    EXPECT_FLOAT_EQ(copiedLauncher->power, 7.5f);

    GameObject& copiedMuzzle = copy->GetTransform().Child(0)->Owner();
    // The pointer must match the recorder found on the copy's own child, which proves the
    // remapping and not just a change of address.
    EXPECT_EQ(copiedLauncher->muzzle, copiedMuzzle.GetComponent<Recorder>());
    EXPECT_EQ(launcher->muzzle, prefab->GetTransform().Child(0)->Owner().GetComponent<Recorder>())
        << "the template keeps its own reference";
    EXPECT_EQ(copiedMuzzle.GetTransform().LocalPosition(), glm::vec3(0, 1, 2));
    // No frame has run, so Clone itself made these calls. There is one pair, from the copy's
    // recorder; the template's stays silent.
    EXPECT_THAT(log, ElementsAre("muzzle.Create", "muzzle.Enable"));
}

TEST_F(TemplateTest, AnInactiveCloneIsCreatedWhenFirstActivated) {
    // Only the child is switched off, and the clone takes over that flag. The root of the copy is
    // live while its muzzle has not been created yet.
    prefab->GetTransform().Child(0)->Owner().SetActive(false);
    GameObject* copy = world.Clone(*prefab);
    EXPECT_TRUE(log.empty());
    copy->GetTransform().Child(0)->Owner().SetActive(true);
    EXPECT_THAT(log, ElementsAre("muzzle.Create", "muzzle.Enable"));
}

TEST_F(TemplateTest, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    // Has no Clone() override, so the world has no means of copying it.
    struct Plain : Component {};
    prefab->AddComponent<Plain>();
    // Hides the fixture's log of the same name for the rest of this test.
    Testing::LogCapture log;
    GameObject* copy = world.Clone(*prefab);
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    // One component that cannot be copied costs only itself; the rest of the object is still
    // cloned.
    EXPECT_NE(copy->GetComponent<Launcher>(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, {"cannot be copied"}), 1);
}

TEST_F(TemplateTest, TemplatesServeAsMapKeys) {
    // Keys compare by address, so the template's pointer has to stay the same while further
    // templates are created.
    std::map<const GameObject*, int> pools;
    pools[prefab] = 1;
    GameObject* other = world.CreateTemplate("Enemy");
    pools[other] = 2;
    EXPECT_EQ(pools.at(prefab), 1);
    EXPECT_EQ(pools.size(), 2u);
}

}  // namespace
