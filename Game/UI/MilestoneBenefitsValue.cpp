/*
 * Fills the labels of one benefit row, moving each string into its label and skipping null labels,
 * so a partly wired row works.
 */
#include "Game/UI/MilestoneBenefitsValue.h"

#include <utility>

#include "Engine/UI/Text.h"

namespace Game::UI {

void MilestoneBenefitsValue::Setup(std::string c, std::string b, std::string a, bool isUpgrade) const {
    if (caption) caption->SetText(std::move(c));
    if (before) before->SetText(std::move(b));
    if (after) {
        after->SetText(std::move(a));
        after->SetColor(isUpgrade ? UpgradeColor() : glm::vec4(1.0f));
    }
}

}  // namespace Game::UI
