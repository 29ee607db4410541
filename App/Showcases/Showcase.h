#pragma once

#include <span>
#include <string_view>

namespace Engine {
class World;
}

namespace App::Showcases {

// A host scene that starts one of the game's components on its own, with the real engine, the
// real framework and sample data, so it can be seen, played and tested: `brackwall --showcase NAME`.
struct Showcase {
    std::string_view name;
    std::string_view summary;  // one line for the list
    void (*build)(Engine::World& world);
};

// Every showcase, in the order `brackwall --showcase` lists them.
std::span<const Showcase> All();
// Null for a name that is not one of them.
const Showcase* Find(std::string_view name);

// The scenes, one file each.
void BuildPowerupsShowcase(Engine::World& world);
void BuildEvaluationShowcase(Engine::World& world);
void BuildResultShowcase(Engine::World& world);
void BuildSettingsShowcase(Engine::World& world);
void BuildPrototypeShowcase(Engine::World& world);

}  // namespace App::Showcases
