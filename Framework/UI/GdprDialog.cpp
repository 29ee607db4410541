/*
 * Builds the consent dialog as a template and runs a clone of it until the player answers. Cloning
 * copies the child pointers and OnCloned moves them to the clone's own children; OnCreate, which
 * relies on them, hides the backdrop, fills in the product and connects the buttons. The two
 * answer handlers only set flags, which CoShow looks at once a frame while it may hold the world's
 * clock at a time scale of 0. CoShow and OnDestroy share RestoreTimeScale, so the clock is given
 * back whichever comes first.
 */
#include "Framework/UI/GdprDialog.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRect.h"
#include "Framework/UI/SystemBrowser.h"
#include "Framework/UI/UiBuild.h"

namespace Ostrel::HyperCasual {

namespace {

// The product's name where the configuration has none, so the message still reads well.
constexpr std::string_view UnnamedProduct = "this game";

// Lines short enough for the panel at the message's size, with room for a longer product name.
constexpr const char* Message =
    "${APP_NAME} is free to play\n"
    "because it shows ads. To pick ads\n"
    "that suit you, we and our partners\n"
    "use your device's advertising ID\n"
    "and how you play.\n"
    "\n"
    "Accept to agree, or No thanks for\n"
    "ads that are not picked for you.\n"
    "Our privacy policy says what we\n"
    "collect and why.";

constexpr glm::vec4 Backdrop{0.02f, 0.03f, 0.06f, 0.72f};
constexpr glm::vec4 PanelColor{0.12f, 0.14f, 0.19f, 0.98f};
constexpr glm::vec4 Accent{0.98f, 0.70f, 0.10f, 1.0f};
constexpr glm::vec4 Title{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Body{0.86f, 0.89f, 0.95f, 1.0f};
constexpr glm::vec4 AcceptColor{0.20f, 0.66f, 0.34f, 1.0f};
// As solid and as large as Accept: saying no is as easy as saying yes.
constexpr glm::vec4 RefuseColor{0.30f, 0.40f, 0.62f, 1.0f};
constexpr glm::vec4 SecondaryColor{0.27f, 0.30f, 0.38f, 1.0f};

}  // namespace

// Searches onward from the end of each placeholder in the original text, so a name that itself
// holds the placeholder is not expanded again. With "Hi ${APP_NAME}!" and "Cube", the match at 3
// adds "Hi " and "Cube", the search resumes at 14, and the tail "!" completes "Hi Cube!".
std::string ReplaceAppName(std::string_view text, std::string_view appName) {
    const std::string_view placeholder = GdprDialog::AppNamePlaceholder;
    std::string result;
    std::size_t at = 0;
    while (true) {
        const std::size_t found = text.find(placeholder, at);
        if (found == std::string_view::npos) break;
        result.append(text.substr(at, found - at));
        result.append(appName);
        at = found + placeholder.size();
    }
    // With no placeholder found, at is still 0 and the whole text is copied.
    result.append(text.substr(at));
    return result;
}

Engine::GameObject* GdprDialog::BuildTemplate(Engine::World& world) {
    using namespace UiBuild;
    Engine::GameObject* root = world.CreateTemplate("GdprDialog");
    auto* rootRect = root->AddComponent<Engine::UIRect>();
    // Anchors at opposite corners with no size delta keep the root as large as its parent.
    rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect->SetSizeDelta({0.0f, 0.0f});
    auto* dialog = root->AddComponent<GdprDialog>();

    // Over the whole screen, so that nothing of the game under it takes a touch.
    dialog->blackScreen = Cover(world, "BlackScreen", root)->AddComponent<Engine::Image>("dim");
    dialog->blackScreen->SetColor(Backdrop);
    dialog->blackScreen->SetBlocksPointer(true);

    Engine::GameObject* panel =
        Element(world, "Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {940.0f, 1180.0f});
    panel->AddComponent<Engine::Image>()->SetColor(PanelColor);
    Element(world, "Accent", panel, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -7.0f}, {0.0f, 14.0f})
        ->AddComponent<Engine::Image>()
        ->SetColor(Accent);
    Label(world, "Title", panel, "Your privacy", 76.0f, {0.0f, 460.0f}, {860.0f, 110.0f}, Title);
    dialog->messageText = Label(world, "Message", panel, Message, 40.0f, {0.0f, 100.0f}, {860.0f, 560.0f}, Body);

    // The two answers side by side, the same size.
    constexpr glm::vec2 AnswerSize{410.0f, 170.0f};
    // At 410 wide and 440 apart, the two buttons leave a gap of 30 between them.
    dialog->acceptButton =
        TextButton(world, "Accept", panel, "Accept", 58.0f, {-220.0f, -320.0f}, AnswerSize, AcceptColor);
    dialog->refuseButton =
        TextButton(world, "Refuse", panel, "No thanks", 58.0f, {220.0f, -320.0f}, AnswerSize, RefuseColor);
    dialog->privacyPolicyButton = TextButton(world, "PrivacyPolicy", panel, "Privacy policy", 46.0f,
                                             {0.0f, -480.0f}, {560.0f, 112.0f}, SecondaryColor);
    return root;
}

// The answers and the saved time scale are left at their defaults, so a clone starts unanswered
// and with no hold on the clock.
GdprDialog::GdprDialog(const GdprDialog& other)
    : Component(other),
      stopTime(other.stopTime),
      messageText(other.messageText),
      blackScreen(other.blackScreen),
      acceptButton(other.acceptButton),
      refuseButton(other.refuseButton),
      privacyPolicyButton(other.privacyPolicyButton),
      _product(other._product),
      _productSet(other._productSet),
      _openUrl(other._openUrl) {}

std::unique_ptr<Engine::Component> GdprDialog::Clone() const {
    return std::unique_ptr<GdprDialog>(new GdprDialog(*this));
}

// The copied pointers still lead to the source's children; left so, the clone would write its
// message to, and listen for clicks on, the source's objects.
void GdprDialog::OnCloned(const Engine::CloneMap& map) {
    messageText = map.Remap(messageText);
    blackScreen = map.Remap(blackScreen);
    acceptButton = map.Remap(acceptButton);
    refuseButton = map.Remap(refuseButton);
    privacyPolicyButton = map.Remap(privacyPolicyButton);
}

void GdprDialog::SetProductInfo(ProductInfo info) {
    _product = std::move(info);
    // Even an empty info counts as set and keeps OnCreate from loading the configuration.
    _productSet = true;
}

void GdprDialog::OnCreate() {
    if (blackScreen) blackScreen->GetGameObject().SetActive(false);
    if (!_productSet) SetProductInfo(ProductInfo::Load(GetWorld().GetAssets()));
    // The handlers capture this, so each subscription is disposed of with the dialog; one that
    // outlived it would call into a destroyed object.
    if (acceptButton) {
        DisposeOnDestroy(acceptButton->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickGdprAccept(); }));
    }
    if (refuseButton) {
        DisposeOnDestroy(refuseButton->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickGdprRefuse(); }));
    }
    if (privacyPolicyButton) {
        DisposeOnDestroy(
            privacyPolicyButton->ClickStream().Subscribe([this](const Engine::Unit&) { OnClickGdprPrivacyPolicy(); }));
    }
}

void GdprDialog::OnDestroy() {
    // Destroyed while still open (a scene load, say): the game must not stay frozen.
    RestoreTimeScale();
}

void GdprDialog::ShowBlackScreen() {
    if (blackScreen) blackScreen->GetGameObject().SetActive(true);
}

Engine::Routine GdprDialog::CoShow() {
    if (messageText) {
        const std::string_view name = _product.productName.empty() ? UnnamedProduct : _product.productName;
        messageText->SetText(ReplaceAppName(messageText->GetText(), name));
    }
    Engine::Clock& clock = GetWorld().GetClock();
    _originalTimeScale = clock.TimeScale();
    // Putting back a scale of 0 would leave the game frozen after the answer, so 1 is put back
    // instead.
    if (_originalTimeScale == 0.0f) {
        _originalTimeScale = 1.0f;
        Engine::Log::Error("Original TimeScale is 0. is that OK?");
    }
    if (stopTime) {
        clock.SetTimeScale(0.0f);
        // Marks the clock as held, so that RestoreTimeScale knows there is something to put back.
        _timeStopped = true;
    }
    while (!_accepted && !_refused) co_await Engine::NextFrame{};
    if (stopTime) RestoreTimeScale();
}

void GdprDialog::RestoreTimeScale() {
    // Runs from both CoShow and OnDestroy; clearing the flag makes the second call do nothing, so
    // a scale the game has set since is not overwritten.
    if (!_timeStopped) return;
    _timeStopped = false;
    GetWorld().GetClock().SetTimeScale(_originalTimeScale);
}

void GdprDialog::OnClickGdprAccept() {
    Engine::Log::Message("OnClickGdprAccept");
    // Only the flag changes here; CoShow sees it at its next check and ends.
    _accepted = true;
}

void GdprDialog::OnClickGdprRefuse() {
    Engine::Log::Message("OnClickGdprRefuse");
    _refused = true;
}

// Sets neither answer, so CoShow goes on waiting after the page has been opened.
void GdprDialog::OnClickGdprPrivacyPolicy() {
    Engine::Log::Message("OnClickGdprPrivacyPolicy");
    if (_product.privacyPolicyUrl.empty()) {
        Engine::Log::Error("GdprDialog: no privacy policy address is configured (Product/Product.json)");
        return;
    }
    if (_openUrl) {
        _openUrl(_product.privacyPolicyUrl);
    } else {
        OpenInSystemBrowser(_product.privacyPolicyUrl);
    }
}

}  // namespace Ostrel::HyperCasual
