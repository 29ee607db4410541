/*
 * Adds up unscaled time on each update and, once ReadingTime has passed, answers the GdprDialog on
 * its own object a single time.
 */
#include "Framework/UI/ScriptedConsentAnswer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Framework/UI/GdprDialog.h"

namespace Ostrel::HyperCasual {

std::unique_ptr<Engine::Component> ScriptedConsentAnswer::Clone() const {
    // The clone keeps the answer but starts its wait from zero.
    return std::make_unique<ScriptedConsentAnswer>(_answer);
}

void ScriptedConsentAnswer::OnUpdate() {
    if (_answered) return;
    _waited += GetWorld().GetClock().UnscaledDeltaTime();
    if (_waited < ReadingTime) return;
    GdprDialog* dialog = GetGameObject().GetComponent<GdprDialog>();
    // _answered is still false here, so the next update looks again.
    if (!dialog) return;
    _answered = true;
    if (_answer == Sdk::Ads::ConsentAnswer::Accept) {
        dialog->OnClickGdprAccept();
    } else {
        dialog->OnClickGdprRefuse();
    }
}

}  // namespace Ostrel::HyperCasual
