#pragma once

namespace Game {

class GameModel;
class SortableObject;

// What the interface reads of the level being played. The game manager answers it, registered
// under this type beside its own, so that widgets never reach up into the level's flow.
class ILevelInPlay {
public:
    virtual ~ILevelInPlay() = default;

    // The player's model; null only before the manager has made one.
    virtual GameModel* ModelOrNull() const = 0;
    // Whether the level's state machine has entered its first state.
    virtual bool HasBegun() const = 0;
    // The object at the front of the level's queue, or null when there is none.
    virtual const SortableObject* FrontObject() const = 0;
};

}  // namespace Game
