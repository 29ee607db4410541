/*
 * Checks how pools hand out clones of a template: the earliest idle clone if there is one,
 * otherwise a new one. The first tests use a bare token whose idleness is set by hand, so the
 * choice can be tested without running a frame. The later ones use particle effects, which turn
 * idle only as the frame loop plays their systems to the end. Reuse is shown by comparing pointers
 * and by the list of clones the pool keeps for each template.
 */
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Game/Combat/EffectFactory.h"
#include "Game/Combat/EffectParticle.h"
#include "Game/Flow/SceneBuilders.h"
#include "Game/Combat/GameObjectFactory.h"

namespace {

constexpr float Frame = 0.02f;

// The smallest pooled object: it is idle when told so.
class Token : public Game::Util::Pattern::FactoryObject {
public:
    Token() = default;
    // Copies the base but not _idle, which falls back to false, so a clone starts busy even if its
    // template was idle. A defaulted copy would carry the flag over.
    Token(const Token& other) : FactoryObject(other) {}
    bool IsIdle() const override { return _idle; }
    void SetIsIdle(bool idle) override { _idle = idle; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Token>(*this); }

private:
    bool _idle = false;
};

class TokenFactory : public Game::Util::Pattern::GameObjectFactory<Token> {};

class PoolTest : public ::testing::Test {
protected:
    Token* MakeTemplate(const char* name) { return world.CreateTemplate(name)->AddComponent<Token>(); }

    // Declaration order matters: the holder is created in the world and the pool is added to the
    // holder, each by its own initializer.
    Engine::World world;
    Engine::GameObject* holder = world.CreateObject("Pool");
    TokenFactory* pool = holder->AddComponent<TokenFactory>();
};

TEST_F(PoolTest, HandsOutTheEarliestIdleCloneAndClonesAgainWhileAllAreBusy) {
    pool->_parent = &holder->GetTransform();
    Token* prefab = MakeTemplate("Token");

    Token* first = pool->GetIdleObject(*prefab);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, prefab);
    EXPECT_FALSE(first->GetGameObject().IsTemplate());
    EXPECT_EQ(first->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_FALSE(first->IsIdle()) << "a fresh clone counts as busy";

    Token* second = pool->GetIdleObject(*prefab);
    EXPECT_NE(second, first) << "a busy clone is never handed out twice";
    Token* third = pool->GetIdleObject(*prefab);
    EXPECT_NE(third, second);

    // Freed in the reverse of creation order, so a pool that returned the most or least recently
    // freed clone would give a different answer from the one expected in one of the two cases.
    third->SetIsIdle(true);
    second->SetIsIdle(true);
    EXPECT_EQ(pool->GetIdleObject(*prefab), second) << "the earliest idle one, in creation order";

    first->SetIsIdle(true);
    first->GetGameObject().SetActive(false);
    Token* again = pool->GetIdleObject(*prefab);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf()) << "handed out as it was left: the caller activates it";
    // Still three clones after five requests: the last two were met by reuse, and reuse does not
    // reorder the list.
    EXPECT_EQ(pool->PreparedObjects(*prefab), (std::vector<Token*>{first, second, third}));
}

TEST_F(PoolTest, TwoTemplatesNeverShareClonesEvenWhenAlike) {
    // Both templates have the same name and component, so only the identity of the template can
    // keep their clones apart.
    Token* a = MakeTemplate("Twin");
    Token* b = MakeTemplate("Twin");
    Token* fromA = pool->GetIdleObject(*a);
    // Without an idle clone of the first template the pool would have to make a new one anyway,
    // and the next check would prove nothing.
    fromA->SetIsIdle(true);

    Token* fromB = pool->GetIdleObject(*b);
    EXPECT_NE(fromB, fromA);
    EXPECT_EQ(pool->PreparedObjects(*a), std::vector<Token*>{fromA});
    EXPECT_EQ(pool->PreparedObjects(*b), std::vector<Token*>{fromB});
    EXPECT_EQ(pool->GetIdleObject(*a), fromA);
}

TEST_F(PoolTest, WithoutAParentTheClonesStandAtTheSceneRoot) {
    Token* clone = pool->GetIdleObject(*MakeTemplate("Token"));
    EXPECT_EQ(pool->Parent(), nullptr);
    EXPECT_EQ(clone->GetTransform().Parent(), nullptr);

    pool->SetDefaultParent(&holder->GetTransform());
    EXPECT_EQ(pool->Parent(), &holder->GetTransform());
    EXPECT_EQ(pool->CreateNewObject(*MakeTemplate("Other"))->GetTransform().Parent(), &holder->GetTransform());
}

// ---- Effects ----

class EffectPoolTest : public ::testing::Test {
protected:
    // The factory is built by its member initializer before this body runs, so it is already in
    // the world for this first frame.
    EffectPoolTest() { world.RunFrame(Frame); }

    // An effect of one particle system playing for 0.1 s.
    Game::EffectParticle* MakeEffect(Engine::ParticleStopAction stopAction) {
        Game::SceneBuilders::EffectLook look;
        look.burst = 3;
        look.stopAction = stopAction;
        return Game::SceneBuilders::MakeEffect(world, "Effect", look);
    }

    Engine::World world;
    Game::EffectFactory* effects = world.CreateObject("Effects")->AddComponent<Game::EffectFactory>();
};

TEST_F(EffectPoolTest, PlayParticlePlacesTurnsAndPlaysTheEffect) {
    Game::EffectParticle* prefab = MakeEffect(Engine::ParticleStopAction::Disable);
    Game::EffectParticle* effect = effects->PlayParticle(*prefab, {1.0f, 2.0f, 3.0f}, 90.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsIdle());
    const Engine::Transform& placed = effect->GetTransform();
    EXPECT_EQ(placed.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(glm::distance(placed.RightAxis(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-5f)
        << "a quarter turn about the world forward axis";
    // The forward axis is the axis of the turn, so it must stay put while the right axis swings
    // from +X to +Y.
    EXPECT_NEAR(glm::distance(placed.ForwardAxis(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);

    // The particles are counted after a frame has run; the tolerance below leaves room for how far
    // they have moved from the emitter by then.
    world.RunFrame(Frame);
    const Engine::ParticleSystem& system = *effect->_particleSystems.front();
    EXPECT_TRUE(system.IsPlaying());
    ASSERT_EQ(system.ParticleCount(), 3);
    EXPECT_NEAR(glm::distance(system.Particles().front().position, glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 0.5f)
        << "emitted where the effect was placed";
}

// With Disable both clones become idle and the third request gets the first one back, leaving two
// clones. With None the object stays active and busy after playing out, so the same request makes
// a third.
TEST_F(EffectPoolTest, AnEffectReturnsToThePoolOnlyWhenItsSystemDeactivatesItself) {
    struct Case {
        Engine::ParticleStopAction stopAction;
        bool reused;
    };
    for (const Case& c : {Case{Engine::ParticleStopAction::Disable, true}, Case{Engine::ParticleStopAction::None, false}}) {
        SCOPED_TRACE(c.reused ? "stop action Disable" : "stop action None");
        Game::EffectParticle* prefab = MakeEffect(c.stopAction);
        Game::EffectParticle* first = effects->PlayParticle(*prefab, {0.0f, 0.0f, 0.0f}, 0.0f);
        world.RunFrame(Frame);
        EXPECT_NE(effects->PlayParticle(*prefab, {0.0f, 0.0f, 0.0f}, 0.0f), first) << "a playing effect is busy";

        // 20 frames are 0.4 s, four times the 0.1 s an effect plays.
        world.RunFrames(20, Frame);  // both have played out
        EXPECT_EQ(first->IsIdle(), c.reused);
        EXPECT_EQ(first->GetGameObject().ActiveSelf(), !c.reused);
        Game::EffectParticle* third = effects->PlayParticle(*prefab, {5.0f, 0.0f, 0.0f}, 0.0f);
        EXPECT_EQ(third == first, c.reused);
        EXPECT_EQ(effects->PreparedObjects(*prefab).size(), c.reused ? 2u : 3u);
        // The reused clone had been switched off by its own stop action, so PlayParticle has to
        // activate it again.
        EXPECT_TRUE(third->GetGameObject().ActiveSelf());
        EXPECT_FALSE(third->IsIdle());
    }
}

TEST_F(EffectPoolTest, PlayStartsEverySystemOfTheEffectEvenOnInactiveChildren) {
    Engine::GameObject* prefab = world.CreateTemplate("Burst");
    auto* effect = prefab->AddComponent<Game::EffectParticle>();
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* child = world.CreateObject("System", prefab);
        Engine::ParticleSettings settings;
        // The systems last 0.1 s and 0.2 s, so the one at index 0 ends first.
        settings.duration = 0.1f * static_cast<float>(i + 1);
        settings.startLifetime = settings.duration;
        settings.burstCount = 1;
        settings.emissionRate = 0.0f;
        // Activating the child must not start the system by itself; otherwise the test could not
        // tell whether the effect had played it.
        settings.playOnEnable = false;
        settings.stopAction = Engine::ParticleStopAction::Disable;
        effect->_particleSystems.push_back(child->AddComponent<Engine::ParticleSystem>(settings));
        // Switched off in the template, so the clone's children have to be activated before their
        // systems can play.
        child->SetActive(false);
    }

    Game::EffectParticle* played = effects->PlayParticle(*effect, {0.0f, 0.0f, 0.0f}, 0.0f);
    for (Engine::ParticleSystem* system : played->_particleSystems) {
        EXPECT_TRUE(system->GetGameObject().ActiveSelf());
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_NE(system, effect->_particleSystems.front()) << "the clone plays its own systems";
    }
    // 8 frames are 0.16 s, past the end of the first system but short of the second's 0.2 s, so
    // the effect's idleness cannot come from the second.
    world.RunFrames(8, Frame);  // the first, shorter system has ended and put its object away
    EXPECT_FALSE(played->_particleSystems[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(played->IsIdle()) << "the first system's end frees the effect";
}

}  // namespace
