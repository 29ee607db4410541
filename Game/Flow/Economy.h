#pragma once

#include <array>
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Routines/Routine.h"
#include "Game/Data/MilestoneBenefitsData.h"
#include "Game/Flow/ShopBuilders.h"

namespace Engine {
class Camera;
class GameObject;
class Text;
class UIRect;
}  // namespace Engine

namespace Game {

class AdHelper;
class Evaluation;
class GameCameraManager;
class GameManager;
class GameModel;
struct EconomyFact;

namespace Object {
class Bullet;
class BulletSortableObject;
class Cannon;
class CannonSortableQueue;
}  // namespace Object

namespace UI {
class AdUpgradeButton;
class ResultUI;
class RewardFactory;
}  // namespace UI

// The upgrade economy in the level flow, for a product that turns it on. Before a level the
// shop (the pre-game panel) sells upgrades over the player's money and the stat levels are put
// into play; after it the score tower throws its marker to the level's score and the result screen
// pays the level's money, offers the milestone benefit and the multiplier gauge, and whatever the
// player decides is applied to the progress through the model. A level without a star is failed
// and played again. The game manager plays its states when the scene gives it an economy.
class Economy : public Engine::Component {
public:
    // Scene references.
    Object::CannonSortableQueue* _queue = nullptr;
    Object::Cannon* _leftCannon = nullptr;
    Object::Cannon* _rightCannon = nullptr;
    Object::Bullet* _bulletPrefab = nullptr;
    Object::BulletSortableObject* _bulletItemPrefab = nullptr;
    Engine::GameObject* _shopPanel = nullptr;
    std::array<ShopBuilders::StatCard, 4> _statCards{};
    UI::AdUpgradeButton* _adButton = nullptr;
    Engine::GameObject* _tower = nullptr;  // hidden until a level is cleared
    Evaluation* _evaluation = nullptr;
    UI::ResultUI* _resultUI = nullptr;
    Engine::GameObject* _resultDim = nullptr;  // dims the lanes while the result screen plays
    Engine::UIRect* _rewardOrigin = nullptr;  // where paid money flies from
    UI::RewardFactory* _rewardFactory = nullptr;
    Engine::UIRect* _moneyTarget = nullptr;  // the HUD counter's coin
    Engine::Camera* _camera = nullptr;
    AdHelper* _adHelper = nullptr;

    // The shop over the model: its buttons are bound and it shows until CloseShop.
    void OpenShop(GameModel& model);
    // Hides the shop and puts the stat levels of the progress into play: the bullets' damage, the
    // cannons' reach and the front bullet's swing.
    void CloseShop(const GameModel& model);
    // The level's end, played by the level-result state: a cleared level moves the progress on
    // and plays the tower and the result screen; a failed one is played again. Ends with the
    // scene's reload.
    Engine::Routine CoLevelEnd(GameManager& manager);

    // The level's score on the tower: the share of its enemies killed, of the tower's top score.
    std::int32_t Score(const GameModel& model) const;
    // The money the level pays before the gauge: its kills, times moneyPerKill, times the income
    // multiplier.
    float MoneyBase(const GameModel& model) const;

private:
    Engine::Routine CoCleared(GameManager& manager);
    Engine::Routine CoFailed(GameManager& manager);
    Engine::Routine CoInterstitialAndReload();
    // The milestone's benefit claimed (its levels granted) or, without one, declined; either way
    // the next milestone begins.
    void SettleMilestone(GameModel& model, const Data::MilestoneBenefitsData* claimed);
    void OnGetMoney(GameModel& model, float amount);
    void Send(EconomyFact fact);

    // The templates' own values, before the stat levels scale them.
    std::int64_t _templatePower = 0;
    float _templateSwing = 0.0f;
    Engine::SubscriptionList _shopClicks;
    std::array<std::int32_t, 4> _levelsAtPress{};  // each card's stat level when it was pressed
    // Of the result screen being played.
    float _moneyBase = 0.0f;
    std::int32_t _moneyInFlight = 0;
    bool _resultDone = false;
    bool _milestoneSettled = false;
};

}  // namespace Game
