#pragma once

namespace Engine {

// Where content sits inside the space it is given.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How far across the free width the content starts: 0 left, 0.5 centre, 1 right.
inline float HorizontalShare(Alignment alignment) { return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f; }

// How far down the free height the content starts: 0 top, 0.5 middle, 1 bottom.
inline float VerticalShare(Alignment alignment) { return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f; }

}  // namespace Engine
