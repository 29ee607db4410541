/*
 * Runs particle systems inside a real World, frame by frame, and checks when particles appear and
 * die, when a run ends and what that does to the object. The fixture makes one system and counts
 * its disabled signals; the tests then step a fixed frame length and look at the state on exact
 * frames. Particles are born during a frame and start to age in the next one, which the frame
 * counts below rely on. The last test leaves the fixture aside and compares two whole worlds, one
 * drawn and one not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSimulation.h"
#include "Engine/Particles/ParticleSystem.h"

using namespace Engine;

namespace {

constexpr float Sixteenth = 0.0625f;  // adds up exactly, so run ends fall on known frames

// A one-shot effect: a burst of 5 that lives 0.25 s, emission for 0.5 s.
ParticleSettings OneShot(ParticleStopAction stopAction) {
    ParticleSettings settings;
    settings.duration = 0.5f;
    settings.burstCount = 5;
    // With no rate, all particles come from the burst and the counts are exact.
    settings.emissionRate = 0.0f;
    settings.startLifetime = 0.25f;
    settings.stopAction = stopAction;
    return settings;
}

// Holds one world with one effect in it. The object and system pointers stay null until Make has
// run, so each test calls Make before it touches them.
class ParticleSystemTest : public ::testing::Test {
protected:
    // With play on enable the system is already playing when AddComponent returns. The
    // subscription is made after that, and counts how often the system is disabled from then on.
    ParticleSystem* Make(const ParticleSettings& settings) {
        object = world.CreateObject("Effect");
        system = object->AddComponent<ParticleSystem>(settings);
        subscription = system->DisabledStream().Subscribe([this](const Unit&) { ++disabledCount; });
        return system;
    }

    World world;
    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
    // Declared after the world, so it is destroyed before the world that holds the system.
    Subscription subscription;
    int disabledCount = 0;
};

TEST_F(ParticleSystemTest, AFinishedRunWithDisableDeactivatesItsObjectAndSignalsOnce) {
    Make(OneShot(ParticleStopAction::Disable));
    EXPECT_TRUE(system->IsPlaying()) << "plays on enable";
    world.RunFrame(Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 5);
    // The burst was born in frame 1, so its 0.25 s are used up four frames later, in frame 5.
    world.RunFrames(4, Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 0) << "the burst has died after 0.25 s";
    EXPECT_TRUE(system->IsPlaying()) << "but the run lasts its duration";
    // Frame 7 is 0.4375 s, the last one before the duration is reached.
    world.RunFrames(2, Sixteenth);
    EXPECT_TRUE(object->ActiveSelf());
    world.RunFrame(Sixteenth);  // 0.5 s
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(disabledCount, 1);
    // More frames on the inactive object must not signal a second time.
    world.RunFrames(10, Sixteenth);
    EXPECT_EQ(disabledCount, 1);
}

TEST_F(ParticleSystemTest, WithoutAStopActionTheObjectStaysActive) {
    Make(OneShot(ParticleStopAction::None));
    // 1.25 s, well past the 0.5 s run, so a late stop action would have shown by now.
    world.RunFrames(20, Sixteenth);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(disabledCount, 0);
}

TEST_F(ParticleSystemTest, AReactivatedEffectPlaysAgainFromTheStart) {
    Make(OneShot(ParticleStopAction::Disable));
    world.RunFrames(10, Sixteenth);
    ASSERT_FALSE(object->ActiveSelf());
    // What a pooled effect does when it is handed out again: activate, then play.
    object->SetActive(true);
    // Activation has already started a run through play on enable. Calling Play on top must leave
    // a single run at time zero, with 5 particles after the next frame and not 10.
    system->Play();
    EXPECT_FLOAT_EQ(system->Time(), 0.0f);
    world.RunFrame(Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 5);
    world.RunFrames(10, Sixteenth);
    EXPECT_FALSE(object->ActiveSelf());
    // One signal for each finished run, the first and the replayed one.
    EXPECT_EQ(disabledCount, 2);
}

TEST_F(ParticleSystemTest, AFinishedSystemActivatedWithoutPlayStaysActiveAndIdle) {
    ParticleSettings settings = OneShot(ParticleStopAction::Disable);
    // Without this, activation would start a new run, and the test could not tell an idle system
    // from one that plays.
    settings.playOnEnable = false;
    Make(settings);
    system->Play();
    world.RunFrames(10, Sixteenth);
    ASSERT_FALSE(object->ActiveSelf());
    // The earlier run has ended and its stop action is spent; activation alone must not make it
    // act again on the next frame.
    object->SetActive(true);
    world.RunFrames(5, Sixteenth);
    EXPECT_TRUE(object->ActiveSelf()) << "the finished run does not deactivate it again";
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(disabledCount, 1);
}

TEST_F(ParticleSystemTest, ALoopingSystemNeverStopsByItselfAndBurstsEveryCycle) {
    ParticleSettings settings = OneShot(ParticleStopAction::Disable);
    settings.looping = true;
    settings.duration = 0.25f;
    // Shorter than the cycle, so that there are empty frames between bursts. If particles lived a
    // full cycle, one burst would run into the next and a missed one would be harder to see.
    settings.startLifetime = 0.125f;
    Make(settings);
    int framesWithParticles = 0;
    for (int frame = 0; frame < 160; ++frame) {  // 10 s
        world.RunFrame(Sixteenth);
        if (system->ParticleCount() > 0) ++framesWithParticles;
    }
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(disabledCount, 0);
    // 160 frames are 40 cycles, and 40 times 2 is 80.
    EXPECT_EQ(framesWithParticles, 80) << "each 4-frame cycle shows its burst for 2 frames";
}

TEST_F(ParticleSystemTest, TheRateEmitsOnlyDuringTheDuration) {
    ParticleSettings settings;
    settings.duration = 1.0f;
    settings.emissionRate = 16.0f;  // one per frame
    // Far longer than the test, so no particle dies and the count equals the number emitted.
    settings.startLifetime = 100.0f;
    Make(settings);
    world.RunFrames(8, Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 8);
    EXPECT_FLOAT_EQ(system->Time(), 0.5f);
    // 28 frames in all, but emission ends after 16 of them, when the 1 s duration is over.
    world.RunFrames(20, Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 16);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying()) << "its particles are still alive";
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleLimit) {
    ParticleSettings settings = OneShot(ParticleStopAction::None);
    settings.burstCount = 50;
    // The limit cuts into a single burst: 10 of the 50 are made and the others are dropped.
    settings.maxParticles = 10;
    Make(settings);
    world.RunFrame(Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheForwardAxisAndFallWithGravity) {
    ParticleSettings settings = OneShot(ParticleStopAction::None);
    settings.burstCount = 1;
    // A cone of zero leaves one possible direction, so the velocity can be compared exactly.
    settings.coneAngle = 0.0f;
    settings.startSpeed = 4.0f;
    settings.startSize = 0.3f;
    settings.startColor = {1.0f, 0.5f, 0.0f, 0.8f};
    settings.gravityModifier = 1.0f;
    settings.startLifetime = 5.0f;
    Make(settings);
    // The pose is set after Make but before the first frame; the burst is emitted in that frame
    // and so uses this pose.
    object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    object->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward is now +X

    world.RunFrame(Sixteenth);  // emitted at the emitter
    ASSERT_EQ(system->ParticleCount(), 1);
    const Particle& born = system->Particles()[0];
    // The particle has not moved or fallen yet, since its birth frame does not age it.
    EXPECT_NEAR(glm::distance(born.position, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(born.velocity, glm::vec3(4, 0, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(born.size, 0.3f);
    EXPECT_EQ(born.color, glm::vec4(1.0f, 0.5f, 0.0f, 0.8f));

    world.RunFrames(16, Sixteenth);  // one second of flight
    const Particle& flown = system->Particles()[0];
    EXPECT_NEAR(flown.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(flown.position.x, 1.0f + 4.0f, 1e-4f);
    // The exact drop depends on how the steps are summed, so the bound is loose: about 4.9 is
    // expected and more than 4 is asked for.
    EXPECT_LT(flown.position.y, 2.0f - 4.0f) << "about half of g t² below the start";
    EXPECT_NEAR(flown.remainingLifetime, 4.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheCone) {
    ParticleSettings settings = OneShot(ParticleStopAction::None);
    settings.burstCount = 300;
    settings.coneAngle = 30.0f;
    Make(settings);
    world.RunFrame(Sixteenth);
    // A wider angle has a smaller cosine, so the cone is a lower bound: cos 30° is about 0.866 and
    // cos 25° about 0.906. The smallest cosine found must lie between them, which shows that no
    // direction leaves the cone and that some come near its edge.
    const float cosLimit = std::cos(glm::radians(30.0f));
    // Starts at the cosine of zero degrees, the narrowest angle there is.
    float widest = 1.0f;
    for (const Particle& particle : system->Particles()) {
        widest = std::min(widest, glm::dot(glm::normalize(particle.velocity), Transform::Forward));
    }
    EXPECT_GE(widest, cosLimit - 1e-5f);
    EXPECT_LT(widest, std::cos(glm::radians(25.0f))) << "the directions spread over the cone";
}

TEST_F(ParticleSystemTest, RunsWithTheSameSeedAreIdentical) {
    ParticleSettings settings = OneShot(ParticleStopAction::None);
    settings.burstCount = 20;
    settings.coneAngle = 60.0f;
    Make(settings);
    // Keeps the same seed as the fixture's system; only the third one gets another.
    auto* other = world.CreateObject("Other")->AddComponent<ParticleSystem>(settings);
    settings.randomSeed = 99;
    auto* reseeded = world.CreateObject("Reseeded")->AddComponent<ParticleSystem>(settings);
    world.RunFrames(2, Sixteenth);

    auto velocities = [](const ParticleSystem& s) {
        std::vector<glm::vec3> out;
        for (const Particle& p : s.Particles()) out.push_back(p.velocity);
        return out;
    };
    const auto first = velocities(*system);
    // Compared without tolerance: the same seed must give the same floats in the same order.
    EXPECT_EQ(velocities(*other), first);
    EXPECT_NE(velocities(*reseeded), first);

    // Clearing removes the old particles, so the list afterwards holds the new run alone. It is
    // then stepped by the same two frames, to compare velocities at equal age.
    system->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    system->Play();
    world.RunFrames(2, Sixteenth);
    EXPECT_EQ(velocities(*system), first) << "a new run draws the same numbers";
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesPlayOutAndThenEndsTheRun) {
    ParticleSettings settings = OneShot(ParticleStopAction::Disable);
    settings.looping = true;
    Make(settings);
    world.RunFrame(Sixteenth);
    // By default Stop ends emission only. The system no longer counts as playing, but the stop
    // action waits for the last particle.
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    world.RunFrames(3, Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_TRUE(object->ActiveSelf());
    // Frame 5, when the burst reaches 0.25 s. That is before the 0.5 s duration, so it is the stop
    // that ends the run and not the clock.
    world.RunFrame(Sixteenth);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(disabledCount, 1);
}

TEST_F(ParticleSystemTest, StopAndClearEndsTheRunAtTheNextFrame) {
    Make(OneShot(ParticleStopAction::Disable));
    world.RunFrame(Sixteenth);
    system->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
    // The particles go at once, but the object is deactivated only when the next frame runs.
    world.RunFrame(Sixteenth);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ParticleSystemTest, ACloneCopiesTheSettingsButNotTheRun) {
    ParticleSettings settings = OneShot(ParticleStopAction::Disable);
    settings.playOnEnable = false;
    GameObject* prefab = world.CreateTemplate("Spark");
    prefab->AddComponent<ParticleSystem>(settings);
    // The copy is made from a template that has never played, and gets its own component with the
    // same settings.
    GameObject* copy = world.Clone(*prefab);
    auto* copied = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Settings().burstCount, 5);
    EXPECT_EQ(copied->Settings().stopAction, ParticleStopAction::Disable);
    world.RunFrame(Sixteenth);
    EXPECT_FALSE(copied->IsPlaying()) << "without play on enable it waits for Play";
    EXPECT_EQ(copied->ParticleCount(), 0);
    copied->Play();
    world.RunFrame(Sixteenth);
    EXPECT_EQ(copied->ParticleCount(), 5);
}

// Nobody draws the world: the particles are only counted, and every run still ends, and its
// object goes idle, on the frame it does when drawn. A frame length that does not add up
// exactly, a rate and a looping system that is stopped make the lifetimes differ.
TEST(UndrawnParticleSystemTest, RunsEndOnTheSameFramesAsWhenDrawn) {
    ParticleSettings settings = OneShot(ParticleStopAction::Disable);
    settings.emissionRate = 37.0f;
    settings.startLifetime = 0.31f;
    ParticleSettings looping = settings;
    looping.looping = true;
    looping.duration = 0.2f;
    // What one world showed, frame by frame: the particles of both systems added up, and two
    // activity flags a frame, first of the one-shot and then of the looping object.
    struct Course {
        std::vector<int> counts;
        std::vector<bool> active;
    };
    // Plays the same course in a fresh world, so that the drawn flag is the only difference
    // between the two calls.
    auto play = [&](bool drawn) {
        World world;
        ParticleSimulation::Of(world).SetDrawn(drawn);
        GameObject* once = world.CreateObject("Once");
        once->AddComponent<ParticleSystem>(settings);
        GameObject* loops = world.CreateObject("Loops");
        auto* loop = loops->AddComponent<ParticleSystem>(looping);
        Course course;
        // 90 frames are 1.5 s. The one-shot needs about 0.5 + 0.31 = 0.81 s, and the looping
        // system, stopped after 40 frames, about 0.67 + 0.31 = 0.98 s.
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == 40) loop->Stop();
            world.RunFrame(1.0f / 60.0f);
            course.counts.push_back(once->GetComponent<ParticleSystem>()->ParticleCount() + loop->ParticleCount());
            course.active.push_back(once->ActiveSelf());
            course.active.push_back(loops->ActiveSelf());
        }
        return course;
    };
    const Course drawn = play(true);
    const Course undrawn = play(false);
    EXPECT_EQ(undrawn.counts, drawn.counts);
    EXPECT_EQ(undrawn.active, drawn.active);
    EXPECT_FALSE(drawn.active.back()) << "both runs are over by the end";
}

}  // namespace
