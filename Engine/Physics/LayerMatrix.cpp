/*
 * Stores the layer pairs as one 32-bit row per layer; each change writes both mirrored bits, so a
 * lookup reads a single row.
 */
#include "Engine/Physics/LayerMatrix.h"

#include <string>

#include "Engine/Log/Log.h"

namespace Engine {

namespace {

bool IsLayer(int layer) { return layer >= 0 && layer < LayerMatrix::LayerCount; }

}  // namespace

LayerMatrix::LayerMatrix() { _rows.fill(0xFFFFFFFFu); }

void LayerMatrix::Set(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) {
        Log::Error("Layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                   " names a layer outside 0-31; left as it was");
        return;
    }
    const std::uint32_t bitA = 1u << a;
    // Parting layers 1 and 3 clears bit 3 of row 1 and bit 1 of row 3.
    const std::uint32_t bitB = 1u << b;
    if (collide) {
        _rows[static_cast<std::size_t>(a)] |= bitB;
        _rows[static_cast<std::size_t>(b)] |= bitA;
    } else {
        _rows[static_cast<std::size_t>(a)] &= ~bitB;
        _rows[static_cast<std::size_t>(b)] &= ~bitA;
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    if (!IsLayer(a) || !IsLayer(b)) return false;
    // The shift binds before the mask: a row of binary 101 shifted by 2 leaves 1, so the pair
    // collides.
    return (_rows[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

}  // namespace Engine
