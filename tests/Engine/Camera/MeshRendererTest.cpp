/*
 * Checks how mesh renderers share, copy and override materials. The fixture builds a template
 * whose renderer holds one material, and the tests clone it and compare what each clone sees.
 * Clones point at that same material until something calls MaterialInstance(), which gives that
 * renderer a copy of its own. Colour overrides sit on the renderer and leave the material as it
 * was. Scroller supplies the per-frame change that would show up on the other renderers if the
 * copy were shared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {

// Scrolls its renderer's texture each frame, on a material of its own, like a running belt.
struct Scroller : Component {
    MeshRenderer* renderer = nullptr;
    void OnCreate() override {
        // The result is used unchecked, so the object needs its MeshRenderer before a Scroller is
        // added.
        renderer = GetGameObject().GetComponent<MeshRenderer>();
        // Called here for its effect alone: the copy exists from creation on, before the first
        // update moves the offset.
        renderer->MaterialInstance();
    }
    void OnUpdate() override { renderer->MaterialInstance().textureOffset.x += 0.25f; }
    // The copied component still holds the source's renderer pointer; OnCreate replaces it with
    // the clone's own before an update uses it.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Scroller>(*this); }
};

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRendererTest() {
        belt = std::make_shared<Material>();
        belt->name = "Belt";
        belt->textureName = "belt";
        belt->textureScale = {1, 4};
        prefab = world.CreateTemplate("Conveyor");
        prefab->AddComponent<MeshRenderer>(PrimitiveMesh::Box, belt);
    }
    World world;
    std::shared_ptr<Material> belt;
    GameObject* prefab;
};

TEST_F(MeshRendererTest, ClonesShareTheTemplatesMaterial) {
    auto* a = world.Clone(*prefab)->GetComponent<MeshRenderer>();
    auto* b = world.Clone(*prefab)->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->SharedMaterial(), belt);
    EXPECT_EQ(b->SharedMaterial(), belt);
    EXPECT_EQ(a->Mesh(), PrimitiveMesh::Box);
    // Written through the fixture's pointer after both clones exist, so b can see red only if it
    // refers to the same object.
    belt->color = {1, 0, 0, 1};
    EXPECT_EQ(b->EffectiveColor(), glm::vec4(1, 0, 0, 1)) << "a shared material changes for all";
}

TEST_F(MeshRendererTest, AMaterialInstanceAffectsOneRendererOnly) {
    GameObject* scrolling = world.Clone(*prefab);
    scrolling->AddComponent<Scroller>();
    auto* still = world.Clone(*prefab)->GetComponent<MeshRenderer>();
    auto* moving = scrolling->GetComponent<MeshRenderer>();
    world.RunFrames(3, 0.02f);

    EXPECT_TRUE(moving->HasMaterialInstance());
    EXPECT_NE(moving->SharedMaterial(), belt);
    // Three frames of 0.25 add up to 0.75. A fresh copy on each MaterialInstance() call would
    // restart from the belt's zero offset and end at 0.25.
    EXPECT_FLOAT_EQ(moving->SharedMaterial()->textureOffset.x, 0.75f) << "one copy, scrolled each frame";
    EXPECT_EQ(moving->SharedMaterial()->textureScale, glm::vec2(1, 4)) << "the copy starts as the original";
    EXPECT_EQ(belt->textureOffset, glm::vec2(0, 0));
    EXPECT_EQ(still->SharedMaterial(), belt);

    // A clone of the scrolling object shares its material until it makes its own.
    auto* cloneOfMoving = world.Clone(*scrolling)->GetComponent<MeshRenderer>();
    // No frame has run since the clone was made, so the copy comes from OnCreate running inside
    // Clone, not from an update.
    EXPECT_TRUE(cloneOfMoving->HasMaterialInstance()) << "its own Scroller made it a copy";
    EXPECT_NE(cloneOfMoving->SharedMaterial(), moving->SharedMaterial());
}

TEST_F(MeshRendererTest, ColourOverridesLeaveTheMaterialAlone) {
    auto* a = world.Clone(*prefab)->GetComponent<MeshRenderer>();
    auto* b = world.Clone(*prefab)->GetComponent<MeshRenderer>();
    a->SetColorOverride(MeshRenderer::BaseColorProperty, {0, 0, 1, 1});
    // This override must not leak into EffectiveColor, which follows the base colour property
    // alone.
    a->SetColorOverride("_EmissionColor", {0.1f, 0.1f, 0.1f, 0.1f});
    EXPECT_EQ(a->EffectiveColor(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b->EffectiveColor(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(belt->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(a->ColorOverride("_EmissionColor"), glm::vec4(0.1f, 0.1f, 0.1f, 0.1f));
    EXPECT_FALSE(a->ColorOverride("_Other").has_value());
    // Clearing drops the blue override, and the belt's untouched white shows through again.
    a->ClearOverrides();
    EXPECT_EQ(a->EffectiveColor(), glm::vec4(1, 1, 1, 1));
}

TEST_F(MeshRendererTest, ANullMaterialBecomesADefaultOne) {
    // The material argument is left out here, while further down null is passed explicitly; both
    // must leave a usable material behind.
    auto* renderer = world.CreateObject("Ball")->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere);
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->color, glm::vec4(1, 1, 1, 1));
    renderer->SetSharedMaterial(nullptr);
    EXPECT_NE(renderer->SharedMaterial(), nullptr);
}

}  // namespace
