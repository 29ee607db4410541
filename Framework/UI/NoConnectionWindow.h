#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Routines/Routine.h"
#include "Framework/UI/SystemLanguage.h"
#include "Framework/UI/TimeHold.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace Engine

namespace Ostrel::HyperCasual {

// An overlay that says the data cannot be loaded, for a game that needs the network. Its owner
// (the system service) steps it every frame with ManualUpdate: once per checkInterval it asks
// whether the device has a network, and counts how long it has had none. TryShow shows the window
// once that has lasted longer than the tolerance; with showWhenOffline (the template's) it also
// shows itself then, and at the first check that finds no network before any found one (the
// game started offline). The first check that finds the network back hides it again, with a short
// fade. While it is shown its backdrop takes every touch and game time stands still, so that the
// player loses nothing to a game they cannot touch; it runs again as the window goes.
class NoConnectionWindow : public Engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Ostrel/Prefabs/NoConnectionWindow";
    static constexpr const char* EnglishMessage = "Can't load data\nCheck your connection";
    static constexpr const char* JapaneseMessage = "データを読み込めません\n接続を確認してください";
    static constexpr const char* ChineseMessage = "读取数据失败\n请检查您的网络连接状态";

    // Scene references and values, set by the template.
    Engine::Image* blackScreen = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Transform* frameTransform = nullptr;
    Engine::Text* text = nullptr;
    float checkInterval = 1.0f;  // seconds
    bool showWhenOffline = false;  // shows itself, not only on TryShow

    // The window as a template: backdrop, a framed card with a pulsing icon and the message.
    // Registered under TemplatePath.
    static Engine::GameObject* BuildTemplate(Engine::World& world);
    // A clone of the template under the parent, or null (logged) without one.
    static NoConnectionWindow* Instantiate(Engine::GameObject& parent);
    static NoConnectionWindow* Instantiate(Engine::Transform& parent);

    NoConnectionWindow() = default;
    std::unique_ptr<Engine::Component> Clone() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    void ManualStart(int torrelanceSeconds);
    // deltaTime: the scaled frame time. While the window holds game time (which then gives 0) it
    // goes by the real frame time, so that it sees the network come back.
    void ManualUpdate(float deltaTime);
    // The window's frame is active.
    bool Visible() const;
    // Shows the window when the device has had no network for longer than the tolerance.
    bool TryShow();
    void Show();
    void Hide();
    // TryShow, then waits while the window is shown.
    Engine::Routine CoTryShow();

    // State, for the owner and tests.
    float Disconnection() const { return _disconnection; }
    float AnimCurrent() const { return _animCurrent; }
    float AnimGoal() const { return _animGoal; }
    float TorrelanceSeconds() const { return _torrelanceSeconds; }

    // Where the answers come from: the device's reachability (Reachability::IsInternetReachable)
    // and its language (DeviceLanguage) by default.
    void SetReachabilityQuery(std::function<bool()> isReachable);
    void SetLanguageQuery(std::function<SystemLanguage()> language);

protected:
    NoConnectionWindow(const NoConnectionWindow& other);
    // A window that goes while shown (its scene is unloaded) lets time run again.
    void OnDestroy() override;

private:
    void ApplyAnimation();
    bool IsReachable() const;

    std::function<bool()> _isReachable;
    std::function<SystemLanguage()> _language;
    float _animGoal = 0.0f;
    float _animCurrent = 0.0f;
    float _disconnection = 0.0f;
    float _torrelanceSeconds = std::numeric_limits<float>::max();
    float _checkTimer = 0.0f;
    bool _connectedOnce = false;  // a check has found the network since the start
    TimeHold _timeHold;           // game time, stopped while the window is up
};

// The no-connection message in the language.
const char* NoConnectionMessage(SystemLanguage language);

}  // namespace Ostrel::HyperCasual
