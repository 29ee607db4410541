#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Log/Log.h"
#include "Engine/Routines/Cancellation.h"
#include "Engine/Routines/Routine.h"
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

    // --- Scene and routines (GameUtilRoutines.cpp) ----------------------------------------

    // Calls funcT with the share of the duration that has passed, once at the end of every
    // frame, from the first frame's share up to exactly 1. A duration of 0 or less calls
    // funcT(1) at once.
    static Engine::Routine IterateForDuration(std::function<void(float)> funcT, float duration);
    // The same on the physics clock: once per physics step, adding the fixed step.
    static Engine::Routine IterateForFixedDuration(std::function<void(float)> funcT, float duration);
    // ... which also ends, without a further call, once the token is cancelled.
    static Engine::Routine IterateForFixedDuration(std::function<void(float)> funcT, float duration,
                                                   Engine::CancellationToken ct);

    // Puts the object of target and all its descendants on the layer, parents first.
    static void SetLayerReccursively(Engine::Transform& target, std::int32_t layer);

    // One element, drawn uniformly with the given generator (one of the world's). An empty
    // sequence is a caller error: it is logged and a default value comes back.
    template <class T>
    static T GetRandom(const std::vector<T>& values, Engine::Random& random) {
        if (values.empty()) {
            Engine::Log::Error("GameUtil.GetRandom: the sequence is empty");
            return T{};
        }
        return values[static_cast<std::size_t>(random.Range(0, static_cast<int>(values.size())))];
    }
};

}  // namespace Game::Util
