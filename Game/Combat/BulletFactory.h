/*
 * Pools bullets through the generic object factory, specialised for Object::Bullet.
 */
#pragma once

#include "Game/Combat/Bullet.h"
#include "Game/Combat/GameObjectFactory.h"

namespace Game {

class BulletFactory : public Util::Pattern::GameObjectFactory<Object::Bullet> {};

}  // namespace Game
