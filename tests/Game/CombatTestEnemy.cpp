/*
 * Prints how an enemy takes a bullet: it gets one second to start, a shot is fired down its lane,
 * and each following frame logs its health, state, clip and motion. It expects nothing, so the
 * output is there to be read.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "Game/Combat/EnemyStates.h"
#include "tests/Game/CombatTestRig.h"

namespace {

using CombatTesting::CombatRig;
using Game::Object::Enemy;

TEST(CombatScratch, Stagger) {
    CombatRig rig;
    Enemy* prefab = rig.MakeEnemy();
    auto* impact = rig.MakeEffect("Impact");
    auto* bullet = rig.MakeBullet(3, impact);
    Enemy* enemy = rig.Spawn(*prefab, 10, 20.0f, 5.0f);
    rig.Run(1.0f);
    std::printf("state move? %d anim %s z %.3f\n",
                dynamic_cast<Game::Object::MoveEnemyState*>(enemy->CurrentState()) != nullptr,
                enemy->Animator().CurrentStateName().c_str(), enemy->GetTransform().Position().z);
    rig.Fire(*bullet, {0.0f, 0.6f, 0.0f});
    // 40 frames are 0.8 s; at 100 units per second the bullet needs at most about 0.2 s to arrive.
    for (int i = 0; i < 40; ++i) {
        rig.world.RunFrame(0.02f);
        auto p = enemy->GetTransform().Position();
        std::printf("%2d health %lld hit? %d anim %s pos %.3f %.3f %.3f vel %.3f\n", i, (long long)enemy->Health(),
                    dynamic_cast<Game::Object::HitEnemyState*>(enemy->CurrentState()) != nullptr,
                    enemy->Animator().CurrentStateName().c_str(), p.x, p.y, p.z, enemy->Body().Velocity().z);
    }
}

}  // namespace
