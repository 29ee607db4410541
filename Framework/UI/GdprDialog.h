#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Framework/UI/ProductInfo.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// The data-protection consent dialog. The system service clones it from its template onto the
// framework's overlay canvas when the ad SDK says consent is needed and missing, shows its
// backdrop, runs CoShow until the player answers, and then destroys it and tells the SDK. The
// answer is Accept, or "No thanks", a refusal as easy as accepting: a button of the same size
// beside it (the scripted viewer of a run nobody watches gives either, as configured). The dialog
// has no other way out: no close control, and its backdrop takes every touch, so nothing of the
// game under it can be played.
//
// While it is open game time stands still (stopTime): the world clock's time scale is 0 and comes
// back to what it was once the player accepts, or when the dialog is destroyed before that.
class GdprDialog : public Engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Ostrel/Prefabs/GdprDialog";
    static constexpr std::string_view AppNamePlaceholder = "${APP_NAME}";

    // Scene values and references, set by the template.
    bool stopTime = true;
    Engine::Text* messageText = nullptr;  // may hold "${APP_NAME}"
    Engine::Image* blackScreen = nullptr; // the full-screen backdrop, hidden until ShowBlackScreen
    Engine::Button* acceptButton = nullptr;
    Engine::Button* refuseButton = nullptr;  // "No thanks"
    Engine::Button* privacyPolicyButton = nullptr;

    // The dialog as a template: backdrop, panel, title, message, the Accept and No thanks
    // buttons side by side and the privacy-policy button, laid out on the 1080 x 1920 reference
    // canvas. Registered under TemplatePath.
    static Engine::GameObject* BuildTemplate(Engine::World& world);

    GdprDialog() = default;
    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    void ShowBlackScreen();
    // Puts the product's name into the message, stops game time (stopTime) and waits one frame
    // at a time until the player has accepted or refused; then game time runs again.
    Engine::Routine CoShow();
    // Bound to the buttons.
    void OnClickGdprAccept();
    void OnClickGdprPrivacyPolicy();
    // The player declines: the dialog ends without consent.
    void OnClickGdprRefuse();

    bool Accepted() const { return _accepted; }
    bool Refused() const { return _refused; }

    // The product's name and privacy-policy address; unless set before, read from the product's
    // configuration (ProductInfo::Load) when the dialog comes into play.
    void SetProductInfo(ProductInfo info);
    const ProductInfo& Product() const { return _product; }
    // Opens a web page; the system browser by default (OpenInSystemBrowser). Tests record here.
    using UrlOpener = std::function<bool(const std::string& url)>;
    void SetUrlOpener(UrlOpener opener) { _openUrl = std::move(opener); }

protected:
    GdprDialog(const GdprDialog& other);
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RestoreTimeScale();

    ProductInfo _product;
    bool _productSet = false;
    UrlOpener _openUrl;
    bool _accepted = false;
    bool _refused = false;
    bool _timeStopped = false;  // CoShow set the time scale to 0 and has not restored it yet
    float _originalTimeScale = 1.0f;
};

// The text with every "${APP_NAME}" replaced by the name.
std::string ReplaceAppName(std::string_view text, std::string_view appName);

}  // namespace Ostrel::HyperCasual
