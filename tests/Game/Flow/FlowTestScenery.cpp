// The scene wears the scenery band of the level it plays, from the first frame drawn to its end.

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Game/Events/IGameEventStream.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using FlowTesting::Spawn;

class FlowSceneryTest : public FlowTesting::GameSceneTest {
protected:
    // Two bands of two levels each: a green meadow of spheres, then a grey field of boxes.
    static Engine::Json Scenery() {
        const auto band = [](const char* name, double ground, const char* mesh) {
            return Engine::Json{{"name", name},           {"ground", {ground, ground, ground, 1.0}},
                                {"lane", {1, 1, 1, 1}},   {"sky", {0.1, 0.2, ground, 1.0}},
                                {"props", {0, 0, 0, 1}},  {"propMesh", mesh}};
        };
        return {{"scenery", {{"levelsPerBand", 2}, {"bands", {band("Meadow", 0.3, "Sphere"), band("Field", 0.6, "Box")}}}}};
    }

    float GroundShade() {
        auto* ground = Required(World().FindObject("Ground"), "ground").GetComponent<Engine::MeshRenderer>();
        return Required(ground, "ground renderer").EffectiveColor().r;
    }
    Engine::MeshRenderer& AProp() {
        return Required(Required(World().FindObject("Prop"), "prop").GetComponent<Engine::MeshRenderer>(), "prop");
    }
};

TEST_F(FlowSceneryTest, TheThirdLevelWearsTheSecondBandFromItsFirstFrame) {
    LoadGame({{Spawn{}}, {Spawn{}}, {Spawn{}}}, /*savedLevel=*/2, 40.0f, Scenery());
    EXPECT_FLOAT_EQ(GroundShade(), 0.6f);
    EXPECT_EQ(AProp().Mesh(), Engine::PrimitiveMesh::Box);
    EXPECT_FLOAT_EQ(Engine::Camera::Main(World())->ClearColor().b, 0.6f);
}

TEST_F(FlowSceneryTest, TheBandStaysTheLevelsOwnUntilTheNextSceneLoads) {
    // Level 2, the last of the first band: once it ends the model counts level 3 already.
    LoadGame({{Spawn{}}, {Spawn{}}, {Spawn{}}}, /*savedLevel=*/1, 40.0f, Scenery());
    EXPECT_FLOAT_EQ(GroundShade(), 0.3f);
    World().Services().Resolve<Game::IGameEventStream>()->SendDamageEvent(nullptr);
    RunFrames(2);
    EXPECT_EQ(Manager().Model().LevelIndex(), 2);
    EXPECT_FLOAT_EQ(GroundShade(), 0.3f);
    EXPECT_EQ(AProp().Mesh(), Engine::PrimitiveMesh::Sphere);
}

}  // namespace
