#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// Which object layers (0-31) touch which: a symmetric table, every pair colliding at first.
class LayerMatrix {
public:
    static constexpr int LayerCount = 32;

    LayerMatrix();

    // Out-of-range layers are reported to the log and change nothing.
    void Set(int a, int b, bool collide);
    // False for a layer outside 0-31.
    bool Collide(int a, int b) const;

private:
    std::array<std::uint32_t, LayerCount> _rows;  // bit b of row a: layers a and b collide
};

}  // namespace Engine
