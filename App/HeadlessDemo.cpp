/*
 * Runs a small scene for a given number of frames and reports what happened in it. Loading the
 * scene builds a walker template and a spawner; the spawner's routine clones walkers at intervals,
 * and each clone moves itself forward until it reaches the lane's end, then has itself destroyed.
 * Spawner and walkers share one Counters object through raw pointers, and its tallies are copied
 * into the summary together with the clock's totals.
 */
#include "App/HeadlessDemo.h"

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Time/Time.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Flow/CompositionRoot.h"

namespace App {

namespace {

struct Counters {
    int physicsSteps = 0;
    int spawned = 0;
    int arrived = 0;
};

// Walks along its forward axis and leaves the scene at the end of the lane.
class Walker : public Engine::Component {
public:
    float speed = 5.0f;
    float laneLength = 20.0f;
    Counters* counters = nullptr;

    // The copy includes the counters pointer, so each clone adds to the same tally as its
    // template.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Walker>(*this); }

protected:
    void OnUpdate() override {
        Engine::Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + t.ForwardAxis() * speed * Engine::Time::DeltaTime());
        // With the defaults, a walker that starts at z 0 facing along z covers 20 units at 5 per
        // second, so it arrives after about 4 simulated seconds.
        if (t.LocalPosition().z >= laneLength) {
            ++counters->arrived;
            GetWorld().Destroy(&GetGameObject());
        }
    }
};

// Clones a walker from its template every interval and pops it in with a scale tween.
class Spawner : public Engine::Component {
public:
    const Engine::GameObject* walkerTemplate = nullptr;
    float interval = 0.5f;
    Counters* counters = nullptr;

protected:
    void OnStart() override { StartRoutine(CoSpawn()); }
    void OnFixedUpdate() override { ++counters->physicsSteps; }

private:
    // The first walker comes at once, since the wait follows the spawn; with an interval of 0.5
    // the next ones come about half a second apart.
    Engine::Routine CoSpawn() {
        while (true) {
            Engine::GameObject* walker = GetWorld().Clone(*walkerTemplate);
            // Set before the tween so that the walker appears at a tenth of its size and grows
            // from there.
            walker->GetTransform().SetLocalScale(glm::vec3(0.1f));
            Engine::Tweens::LocalScale(walker->GetTransform(), glm::vec3(1.0f), 0.3f)->SetEase(Engine::Ease::OutBack);
            ++counters->spawned;
            co_await Engine::WaitForSeconds{interval};
        }
    }
};

}  // namespace

DemoSummary RunHeadlessDemo(int frames, float frameTime) {
    Engine::World world;
    Counters counters;
    Engine::Subject<float> physicsSteps;
    world.Scenes().Register(0, "Demo", [&](Engine::World& w) {
        auto* root = w.CreateObject("CompositionRoot")->AddComponent<Game::CompositionRoot>();
        root->_fixedUpdateStream = &physicsSteps;

        Engine::GameObject* walkerTemplate = w.CreateTemplate("Walker");
        auto* walker = walkerTemplate->AddComponent<Walker>();
        walker->counters = &counters;

        auto* spawner = w.CreateObject("Spawner")->AddComponent<Spawner>();
        spawner->walkerTemplate = walkerTemplate;
        spawner->counters = &counters;
    });
    world.Scenes().LoadScene(world, 0);
    world.RunFrames(frames, frameTime);

    DemoSummary summary;
    summary.frames = world.GetClock().FrameCount();
    summary.simulatedSeconds = world.GetClock().TimeSinceStart();
    summary.physicsSteps = counters.physicsSteps;
    summary.spawned = counters.spawned;
    summary.arrived = counters.arrived;
    summary.objectsAlive = world.ObjectCount();
    return summary;
}

std::string FormatSummary(const DemoSummary& s) {
    return fmt::format(
        "frames: {}\nsimulated seconds: {:.2f}\nphysics steps: {}\nwalkers spawned: {}\nwalkers arrived: {}\n"
        "objects alive: {}\n",
        s.frames, s.simulatedSeconds, s.physicsSteps, s.spawned, s.arrived, s.objectsAlive);
}

}  // namespace App
