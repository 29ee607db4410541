#pragma once

#include <memory>

#include "Engine/Core/Component.h"
#include "Sdk/Ads/AdTypes.h"

namespace Ostrel::HyperCasual {

// The scripted viewer of a run nobody watches (headless, the bot, a replay) answering the
// consent dialog on whose object it sits: after a moment of the run's own time, as long as a
// person takes to read the dialog, it accepts or refuses as the SDK configuration says
// (ads.viewerConsent). It counts unscaled time, because the dialog stops game time.
class ScriptedConsentAnswer : public Engine::Component {
public:
    static constexpr float ReadingTime = 1.0f;  // seconds

    explicit ScriptedConsentAnswer(Sdk::Ads::ConsentAnswer answer) : _answer(answer) {}
    std::unique_ptr<Engine::Component> Clone() const override;

protected:
    void OnUpdate() override;

private:
    Sdk::Ads::ConsentAnswer _answer;
    float _waited = 0.0f;
    bool _answered = false;
};

}  // namespace Ostrel::HyperCasual
