// The prototype conveyor in a host scene: a short belt with a row of twelve red and blue crates
// and drums, the camera looking down the row from behind the front item. The game's own touch
// states sort the row: a swipe rolls the front item off the belt to that side, into the bin
// beside it, and the row steps up. Sorted items slide to the back of their bin, in the order
// they came. Once the row is empty the scene says so; further swipes still roll the last item's
// (now empty) pivot, as the conveyor does, and nothing on screen changes.

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "App/Showcases/Showcase.h"
#include "App/Showcases/ShowcaseHost.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Camera/MeshRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/UiBuild.h"
#include "Game/Conveyor/PrototypeSortableObject.h"
#include "Game/Conveyor/PrototypeSortableQueue.h"
#include "Game/Flow/GameManager.h"
#include "Game/Flow/GameScene.h"
#include "Game/Flow/SceneBuilders.h"

namespace App::Showcases {

namespace UiBuild = Ostrel::HyperCasual::UiBuild;
using Game::SceneBuilders::Solid;

namespace {

constexpr int ItemCount = 12;
constexpr float Spacing = 1.7f;      // between items on the belt, in world units
constexpr float BeltTop = 2.0f;      // the belt stands on legs, its bins beside it on the floor
constexpr float PivotDepth = 1.4f;   // items roll about a line this far under the belt's top...
constexpr float BinX = 2.35f;        // ...so their exit roll drops them into the bins, centred here
constexpr float SlotSpacing = 1.2f;  // sorted items lie one behind the other in their bin
constexpr float SettleSeconds = 0.35f;
constexpr glm::vec4 Red{0.90f, 0.27f, 0.24f, 1.0f};
constexpr glm::vec4 Blue{0.22f, 0.50f, 0.92f, 1.0f};
// Which items belong in the right (blue) bin, and which are drums rather than crates: fixed,
// so every run shows the same row.
constexpr std::array<bool, ItemCount> BelongsRight{false, true, true, false, true, false,
                                                   false, true, false, true, true, false};
constexpr std::array<bool, ItemCount> IsDrum{false, true, false, true, true, false,
                                             false, true, false, false, true, true};

// Keeps the row's score and moves each sorted item from where its exit roll left it into its
// bin, so the belt is clear for the next one; at the end it shows the row as sorted.
class PrototypeShowcaseController : public Engine::Component {
public:
    Game::PrototypeSortableQueue* queue = nullptr;
    std::array<Engine::GameObject*, 2> bins{};  // left, right
    Engine::Text* counter = nullptr;
    Engine::Text* matching = nullptr;
    Engine::GameObject* done = nullptr;
    Engine::Button* newRow = nullptr;

    int Sorted() const { return _sorted; }
    int Matching() const { return _matching; }

protected:
    void OnStart() override {
        DisposeOnDestroy(newRow->ClickStream().Subscribe([this](Engine::Unit) {
            Engine::SceneManager::Of(GetWorld()).LoadSceneAsync(Game::GameScene::BuildIndex);
        }));
        done->SetActive(false);
        ShowScore();
    }

    void OnUpdate() override {
        const int count = static_cast<int>(queue->_objects.size());
        const int passed = std::min(queue->ActiveIndex(), count);
        if (_sorted >= passed) return;
        while (_sorted < passed) PutInBin(*static_cast<Game::PrototypeSortableObject*>(queue->_objects[_sorted++]));
        ShowScore();
    }

    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<PrototypeShowcaseController>(*this);
    }

private:
    void PutInBin(Game::PrototypeSortableObject& item) {
        Engine::Transform& body = item._colorSprite->GetTransform();
        const bool wentRight = body.Position().x > 0.0f;
        if (wentRight == item._isRight) ++_matching;
        int& filled = _filled[wentRight ? 1 : 0];
        // Out of the rolling pivot: whatever later swipes do to the pivot no longer shows.
        body.SetParent(&bins[wentRight ? 1 : 0]->GetTransform(), true);
        const glm::vec3 slot{0.0f, 0.55f, SlotSpacing * static_cast<float>(filled++)};
        const float side = wentRight ? -90.0f : 90.0f;
        Engine::Tweens::LocalMove(body, slot, SettleSeconds);
        Engine::Tweens::LocalRotate(body, Engine::EulerToQuaternion({0.0f, 0.0f, side}), SettleSeconds);
    }

    void ShowScore() {
        const int count = static_cast<int>(queue->_objects.size());
        const bool allSorted = count > 0 && _sorted >= count;
        counter->SetText(allSorted ? "all sorted" : fmt::format("sorted {} / {}", _sorted, count));
        counter->SetColor(allSorted ? glm::vec4{1.0f, 0.85f, 0.35f, 1.0f} : glm::vec4{1.0f});
        matching->SetText(fmt::format("{} of {} in the bin of their colour", _matching, _sorted));
        matching->GetGameObject().SetActive(_sorted > 0);
        done->SetActive(allSorted);
    }

    int _sorted = 0;
    int _matching = 0;
    std::array<int, 2> _filled{};
};

// One item: the root that the queue places on the row, the pivot under the belt that rolls, and
// the coloured body standing on the belt above it.
Game::PrototypeSortableObject* MakeItem(Engine::World& world, Engine::GameObject* row, int index) {
    Engine::GameObject* root = world.CreateObject("Item" + std::to_string(index), row);
    Engine::GameObject* pivot = world.CreateObject("Pivot", root);
    pivot->GetTransform().SetLocalPosition({0.0f, -PivotDepth, 0.0f});
    const std::size_t i = static_cast<std::size_t>(index);
    const glm::vec4 color = BelongsRight[i] ? Blue : Red;
    Engine::GameObject* body =
        IsDrum[i] ? Solid(world, "Drum", pivot, Engine::PrimitiveMesh::Cylinder, {0.0f, PivotDepth + 0.6f, 0.0f},
                          {1.05f, 1.2f, 1.05f}, color)
                  : Solid(world, "Crate", pivot, Engine::PrimitiveMesh::Box, {0.0f, PivotDepth + 0.55f, 0.0f},
                          {1.1f, 1.1f, 1.1f}, color);
    // A pale band round the middle, so the roll reads on a drum too.
    Solid(world, "Band", body, IsDrum[i] ? Engine::PrimitiveMesh::Cylinder : Engine::PrimitiveMesh::Box, {},
          {1.02f, 0.18f, 1.02f}, {0.95f, 0.93f, 0.88f, 1.0f});
    auto* item = root->AddComponent<Game::PrototypeSortableObject>();
    item->_isRight = BelongsRight[i];
    item->_rotationTransform = &pivot->GetTransform();
    item->_colorSprite = body->GetComponent<Engine::MeshRenderer>();
    // It leans with the finger, 12 degrees at a full slide, and rolls off 62 degrees into the bin:
    // quick from the threshold, as the game's bullets are, and a cancel wobbles back in 0.4 s.
    item->_maxSlideAngle = -12.0f;
    item->_exitAngle = -62.0f;
    item->_maxExitDuration = 0.3f;
    item->_maxCancelDuration = 0.4f;
    return item;
}

// An open trough beside the belt: a floor and four low walls, in the colour of what belongs in it.
Engine::GameObject* MakeBin(Engine::World& world, const char* name, float x, const glm::vec4& color) {
    constexpr float length = SlotSpacing * ItemCount + 0.6f;
    constexpr float width = 1.9f;
    constexpr float start = -1.0f;
    Engine::GameObject* bin = world.CreateObject(name);
    bin->GetTransform().SetLocalPosition({x, 0.3f, 0.0f});
    const glm::vec4 wall = color * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
    Solid(world, "Floor", bin, Engine::PrimitiveMesh::Box, {0.0f, -0.15f, start + length * 0.5f},
          {width, 0.3f, length}, color * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f));
    for (float side : {-1.0f, 1.0f}) {
        Solid(world, "Wall", bin, Engine::PrimitiveMesh::Box, {side * width * 0.5f, 0.25f, start + length * 0.5f},
              {0.12f, 0.8f, length}, wall);
    }
    Solid(world, "Front", bin, Engine::PrimitiveMesh::Box, {0.0f, 0.25f, start}, {width, 0.8f, 0.12f}, wall);
    return bin;
}

}  // namespace

void BuildPrototypeShowcase(Engine::World& world) {
    ShowcaseHost host =
        ShowcaseHost::Build(world, "PROTOTYPE CONVEYOR", "Swipe the front item into the bin of its colour");
    host.camera->SetClearColor({0.62f, 0.74f, 0.86f, 1.0f});

    // The floor, the belt on its legs and the bins on either side.
    Solid(world, "Floor", nullptr, Engine::PrimitiveMesh::Plane, {0.0f, 0.0f, 10.0f}, {40.0f, 1.0f, 60.0f},
          {0.84f, 0.82f, 0.76f, 1.0f});
    const float beltLength = Spacing * ItemCount + 1.5f;
    Engine::GameObject* belt = Solid(world, "Belt", nullptr, Engine::PrimitiveMesh::Box,
                                     {0.0f, BeltTop - 0.2f, beltLength * 0.5f - 1.0f}, {1.7f, 0.4f, beltLength},
                                     {0.30f, 0.31f, 0.35f, 1.0f});
    auto* beltRenderer = belt->GetComponent<Engine::MeshRenderer>();
    beltRenderer->SharedMaterial()->textureName = "belt";
    beltRenderer->SharedMaterial()->textureScale = {1.0f, beltLength * 0.5f};
    for (float z = 0.0f; z < beltLength - 1.0f; z += 5.0f) {
        Solid(world, "Leg", nullptr, Engine::PrimitiveMesh::Box, {0.0f, (BeltTop - 0.4f) * 0.5f, z},
              {0.5f, BeltTop - 0.4f, 0.5f}, {0.22f, 0.23f, 0.26f, 1.0f});
    }
    Engine::GameObject* leftBin = MakeBin(world, "LeftBin", -BinX, Red);
    Engine::GameObject* rightBin = MakeBin(world, "RightBin", BinX, Blue);

    // The row and its conveyor; the game manager's touch states drive it.
    Engine::GameObject* row = world.CreateObject("Row");
    row->GetTransform().SetLocalPosition({0.0f, BeltTop, 0.0f});
    auto* queue = row->AddComponent<Game::PrototypeSortableQueue>();
    queue->_spacing = Spacing;
    for (int i = 0; i < ItemCount; ++i) queue->_objects.push_back(MakeItem(world, row, i));
    host.gameManager->_queue = queue;

    // Looking down the row from behind and above the front item, both bins in view.
    Engine::GameObject* views = world.CreateObject("Views");
    Game::SceneBuilders::MakeView(world, "RowView", views, {0.0f, 15.0f, -13.0f}, {0.0f, 0.0f, 7.5f}, 46.0f);

    // The score at the top, the end of the row below it.
    auto* controller = world.CreateObject("PrototypeShowcase")->AddComponent<PrototypeShowcaseController>();
    controller->queue = queue;
    controller->bins = {leftBin, rightBin};
    Engine::GameObject* score =
        UiBuild::Element(world, "Score", host.content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 190.0f});
    Engine::Image* scoreCard = score->AddComponent<Engine::Image>("panel");
    scoreCard->SetType(Engine::Image::Type::Sliced);
    scoreCard->SetColor({0.12f, 0.14f, 0.22f, 0.82f});
    controller->counter = UiBuild::Label(world, "Counter", score, "", 72.0f, {0.0f, 28.0f}, {740.0f, 90.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    controller->matching =
        UiBuild::Label(world, "Matching", score, "", 40.0f, {0.0f, -48.0f}, {740.0f, 60.0f}, {0.80f, 0.84f, 0.93f, 1.0f});
    controller->done =
        UiBuild::Element(world, "Done", host.content, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 150.0f});
    controller->newRow = UiBuild::TextButton(world, "NewRow", controller->done, "NEW ROW", 54.0f, {}, {460.0f, 140.0f},
                                             {0.96f, 0.62f, 0.22f, 1.0f});
}

}  // namespace App::Showcases
