#pragma once

#include <memory>

#include "Engine/Core/Component.h"

namespace Engine {

// Pauses the world's sound output while the app is in the background (a phone's app switched
// away, a browser's tab hidden, a window minimised) and resumes it on return: a paused game is
// not heard. Lives on an object kept across scene loads.
class SilentInBackground : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SilentInBackground>(*this); }

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Engine
