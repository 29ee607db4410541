/*
 * Plays the same crowded scene twice, each time in a fresh World, and demands the same result down
 * to the last bit. RunHeap samples the ball poses every tenth frame and adds up the logged
 * contacts; the test compares both. Objects are created and stepped in the same order in each run,
 * with no random or clock input.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Engine/Physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsScene;

namespace {

// Compared as raw bytes, so it must hold nothing but plain floats without padding.
struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

struct RunResult {
    std::vector<Pose> poses;  // of every ball, at every 10th frame
    int contacts = 0;
};

// Balls dropped in a heap, knocked off centre and swept by a kinematic paddle.
RunResult RunHeap() {
    World world;
    Ground(world);
    std::vector<GameObject*> balls;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 12; ++i) {
        // Ball 5, for example, starts at (0.55, 2.1, 0.4). Neighbours in a layer start closer than
        // their diameter of 1, so they push apart from the first step.
        const float x = 0.3f * static_cast<float>(i % 4) + 0.05f * static_cast<float>(i);
        const float y = 1.0f + 1.1f * static_cast<float>(i / 4);
        const float z = 0.2f * static_cast<float>(i % 3);
        GameObject* ball = Ball(world, {x, y, z});
        logs.push_back(ball->AddComponent<ContactLog>());
        balls.push_back(ball);
    }
    GameObject* paddle = world.CreateObject("Paddle");
    paddle->GetTransform().SetPosition({-6.0f, 0.5f, 0.0f});
    paddle->AddComponent<RigidBody>()->SetKinematic(true);
    paddle->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, 4.0f});
    paddle->AddComponent<StepMover>(glm::vec3(0.08f, 0.0f, 0.0f));

    RunResult result;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 40) {
            Body(balls[5]).AddForceAtPosition({0.0f, 2.0f, 3.0f}, Position(balls[5]) + glm::vec3(0.3f, -0.4f, 0.0f),
                                              ForceMode::Impulse);
        }
        world.RunFrame(Step);
        if (frame % 10 == 9) {
            for (GameObject* ball : balls) result.poses.push_back({Position(ball), ball->GetTransform().Rotation()});
        }
    }
    for (ContactLog* log : logs) result.contacts += static_cast<int>(log->collisions.size());
    return result;
}

TEST(DeterminismTest, TwoIdenticalRunsGiveBitIdenticalPoses) {
    const RunResult first = RunHeap();
    const RunResult second = RunHeap();

    ASSERT_GT(first.contacts, 12) << "the scene has to collide to show anything";
    EXPECT_EQ(first.contacts, second.contacts);
    // Has to stop the test on a mismatch, because memcmp reads the first run's length from both
    // buffers.
    ASSERT_EQ(first.poses.size(), second.poses.size());
    EXPECT_EQ(std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(Pose)), 0);
}

}  // namespace
