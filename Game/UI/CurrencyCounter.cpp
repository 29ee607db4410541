/*
 * Sets the label's text first and rebuilds the layout second, so the refit works from the new
 * number.
 */
#include "Game/UI/CurrencyCounter.h"

#include <fmt/format.h>

#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Text.h"

namespace Game::UI {

void CurrencyCounter::SetDisplay(std::int64_t amount) {
    if (_amountLabel) _amountLabel->SetText(fmt::format("{}", amount));
    if (_layoutTransform) _layoutTransform->Rebuild();
}

}  // namespace Game::UI
