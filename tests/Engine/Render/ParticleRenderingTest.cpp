#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Particles/ParticleSystem.h"
#include "tests/Engine/Render/RenderFixture.h"

namespace {

using namespace Engine;
using Testing::ColorNear;

class ParticleRenderingTest : public Testing::RenderFixture {};
RENDER_TEST_SUITE(ParticleRenderingTest);

ParticleSettings StillParticle(const glm::vec4& color, float size) {
    ParticleSettings settings;
    settings.startSpeed = 0.0f;
    settings.startSize = size;
    settings.startColor = color;
    settings.burstCount = 1;
    settings.emissionRate = 0.0f;
    settings.startLifetime = 100.0f;
    settings.duration = 100.0f;
    return settings;
}

// A particle is a round dot facing the camera: solid in the middle, gone at the corners of its
// square, hidden by a solid in front of it.
TEST_P(ParticleRenderingTest, ParticlesAreSoftRoundDotsFacingTheCamera) {
    // A camera looking down at an angle: the dot still faces it and stays round.
    AddCamera({0.0f, 3.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    GameObject* emitter = world.CreateObject("Emitter");
    emitter->AddComponent<ParticleSystem>(StillParticle({0.0f, 1.0f, 0.0f, 1.0f}, 1.0f));
    world.RunFrame(0.02f);

    PixelImage frame = DrawFrame();
    EXPECT_GT(frame.Get(Size / 2, Size / 2).g, 0.8f);
    // One unit across at 4.24 units ahead with a 60° view: about 33 pixels of 160.
    const int half = 16;
    EXPECT_TRUE(ColorNear(frame.Get(Size / 2 + half - 2, Size / 2 + half - 2), Background, 0.05f)) << "round, not square";
    EXPECT_GT(frame.Get(Size / 2 + half / 2, Size / 2).g, 0.5f) << "halfway out it is still there";
    EXPECT_NEAR(frame.Get(Size / 2, Size / 2 + half / 2).g, frame.Get(Size / 2 + half / 2, Size / 2).g, 0.05f)
        << "as tall as wide: it faces the camera";

    AddSolid(PrimitiveMesh::Box, {0.0f, 1.0f, -1.0f}, glm::vec3(0.5f), {1.0f, 0.0f, 0.0f, 1.0f});
    frame = DrawFrame();
    EXPECT_LT(frame.Get(Size / 2, Size / 2).g, 0.05f) << "behind the box";
}

}  // namespace
