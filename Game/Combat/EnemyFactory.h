/*
 * Pools enemies through the generic object factory, specialised for Object::Enemy.
 */
#pragma once

#include "Game/Combat/Enemy.h"
#include "Game/Combat/GameObjectFactory.h"

namespace Game {

class EnemyFactory : public Util::Pattern::GameObjectFactory<Object::Enemy> {};

}  // namespace Game
