#pragma once

#include <cstdint>
#include <string>

namespace App {

struct DemoSummary {
    int frames = 0;
    double simulatedSeconds = 0.0;
    int physicsSteps = 0;
    int spawned = 0;
    int arrived = 0;
    std::size_t objectsAlive = 0;
};

// A small scene on the virtual clock: a spawner sends walkers down a lane from a template;
// each walker moves every frame and leaves when it reaches the end.
DemoSummary RunHeadlessDemo(int frames, float frameTime);
std::string FormatSummary(const DemoSummary& summary);

}  // namespace App
