#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "Game/Util/LayerEnum.h"

namespace Game::Util {

// Small helpers shared by the game's scripts. The helpers in this first group are pure: they
// touch neither the scene nor the engine, and may be called from anywhere at any time.
class GameUtil {
public:
    GameUtil() = delete;

    // --- Layers -------------------------------------------------------------------------

    // The mask bit of a layer: 1 << (layer mod 32).
    static std::int32_t ToLayerMask(LayerEnum layer);
    // layerMask with the layer's bit set as well.
    static std::int32_t AddLayer(std::int32_t layerMask, LayerEnum layer);

    // --- Money text ---------------------------------------------------------------------
    // Amounts are rounded to whole numbers first, halves going to the even neighbour.

    // Keeps two decimals and shortens with a unit only while the shortened value stays
    // above 100: 100000 -> "100000", 123456 -> "123.46K", 999999 -> "1000K".
    static std::string ToCurrencyString(float amount);
    // Whole numbers only, shortened whenever the amount reaches 1000: 1500 -> "2K",
    // 999999 -> "1000K", 1e33 -> "1E11". Negative amounts are never shortened.
    static std::string ToShortCurrencyString(float amount);
    // The unit suffix after `index` factors of 1000: "" for 0, "K", "M", ... "D" for 10,
    // "E11", "E12", ... beyond. A negative index is logged as an error and gives "".
    static std::string GetCurrencyIdentifier(std::int32_t index);

    // --- Geometry -----------------------------------------------------------------------

    // v turned counter-clockwise by `degrees`.
    static glm::vec2 GetRotated(glm::vec2 v, float degrees);

    // --- Scene and routines -------------------------------------------------------------
    // The helpers that need the engine's scene graph, routines or random generator belong
    // in this last group; their code is kept apart from GameUtil.cpp, which stays pure.
};

}  // namespace Game::Util
