// The enemies' health labels in a dense wave, on the real scene: a lane of enemies close behind
// each other shows the front one's health and no tower of labels.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/WorldLabelDrawer.h"
#include "Engine/UI/Text.h"
#include "Game/Combat/Enemy.h"
#include "Game/Combat/EnemyFactory.h"
#include "Game/Util/LayerEnum.h"
#include "tests/Support/FlowTestSupport.h"

namespace {

using FlowTesting::Spawn;

class HealthLabelSpacingTest : public FlowTesting::GameSceneTest {
protected:
    struct Label {
        float distance;  // of its enemy from the cannon
        float bottom, top;  // on the screen, pixels
        bool shown;
    };

    // The walking enemies' labels in the left lane, from the cannon outwards.
    std::vector<Label> LeftLane() {
        const Engine::Camera& camera = Required(Engine::Camera::Main(World()), "main camera");
        std::vector<Label> labels;
        for (Engine::Transform* child : Required(World().Services().Resolve<Game::EnemyFactory>(), "enemy pool")
                                            .Parent()
                                            ->Children()) {
            auto* enemy = child->Owner().GetComponent<Game::Object::Enemy>();
            if (!enemy || !child->Owner().ActiveInHierarchy() || child->Position().x > 0.0f ||
                child->Owner().Layer() != static_cast<int>(Game::Util::LayerEnum::ActiveEnemy)) {
                continue;
            }
            const glm::vec3 at = enemy->_healthLabel->GetTransform().Position();
            const float height = enemy->_healthLabel->FontSize() * Engine::WorldLabelDrawer::WorldUnitsPerFontSize;
            labels.push_back({glm::distance(child->Position(), enemy->Target()->Position()),
                              camera.WorldToScreenPoint(at).y,
                              camera.WorldToScreenPoint(at + glm::vec3(0.0f, height, 0.0f)).y,
                              enemy->_healthLabel->IsActiveAndEnabled() && !enemy->_healthLabel->GetText().empty()});
        }
        std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.distance < b.distance; });
        return labels;
    }
};

TEST_F(HealthLabelSpacingTest, AColumnOfEnemiesShowsTheFrontOnesHealthAndLabelsThatDoNotOverlap) {
    // Twelve enemies a quarter of a second apart in the left lane, and one far in the future.
    std::vector<Spawn> wave(12, Spawn{0.25f, false, 30});
    wave.front().interval = 0.5f;
    wave.push_back(Spawn{});
    LoadGame({wave});
    ASSERT_TRUE(RunUntil([this] { return LeftLane().size() == 12; }, 10.0f));
    RunFrames(30);

    const std::vector<Label> lane = LeftLane();
    ASSERT_EQ(lane.size(), 12u);
    EXPECT_TRUE(lane.front().shown) << "the front enemy shows its health";
    int shown = 0;
    const Label* last = nullptr;
    for (const Label& label : lane) {
        if (!label.shown) continue;
        ++shown;
        if (last) {
            EXPECT_GE(label.bottom, last->top) << "a label over the one in front, " << label.distance << " out";
        }
        last = &label;
    }
    EXPECT_GE(shown, 2);
    EXPECT_LT(shown, 12) << "a tight column does not show every label";
}

}  // namespace
