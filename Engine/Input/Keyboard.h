#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// The keys the game listens to; a desktop convenience beside the touchscreen (a phone has none).
enum class Key : std::uint8_t { Space, Enter, Escape, Left, Right, Up, Down };
inline constexpr std::size_t KeyCount = 7;

// Which keys are held, and which went down in this frame. Key changes are queued as they
// arrive and applied by Update, once at the start of every frame, so a key pressed and released
// between two frames still counts as pressed in the next one.
class Keyboard {
public:
    void QueueKey(Key key, bool down) { _queue.push_back({key, down}); }
    void Update();

    bool IsDown(Key key) const { return _down[Index(key)]; }
    bool WasPressedThisFrame(Key key) const { return _pressedThisFrame[Index(key)]; }

private:
    struct KeyEvent {
        Key key;
        bool down;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::vector<KeyEvent> _queue;
    std::array<bool, KeyCount> _down{};
    std::array<bool, KeyCount> _pressedThisFrame{};
};

}  // namespace Engine
