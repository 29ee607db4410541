#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Game::Data {

// The look of one kind of enemy, from which the scene builds its template object. Spawn
// entries name it by `name`; health and lane come with each spawn entry.
struct EnemyTemplateData {
    std::string name;
    glm::vec3 bodySize{1.0f};           // width, height, depth of the body, world units
    glm::vec4 color{1.0f};              // body colour, red, green, blue, alpha from 0 to 1
    float healthLabelOffset = 0.5f;     // height of the health label above the top of the body

    bool operator==(const EnemyTemplateData&) const = default;
};

}  // namespace Game::Data
