#pragma once

namespace Engine {

// The screen a world draws on and takes touches from: its size in pixels, its density, its
// refresh rate, the safe area that no notch or rounded corner covers, and the share of the
// pixels the scene is rendered at (adaptive resolution lowers it). The window keeps it up to
// date; headless it is a fixed phone-like screen.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 420.0f;
    static constexpr int DefaultRefreshRate = 60;

    struct SafeArea {
        int x = 0;
        int y = 0;
        int width = DefaultWidth;
        int height = DefaultHeight;
    };

    int Width() const { return _width; }
    int Height() const { return _height; }
    float Dpi() const { return _dpi; }
    int RefreshRate() const { return _refreshRate; }
    // In pixels, origin at the bottom left; the whole screen unless set.
    const SafeArea& GetSafeArea() const { return _safeArea; }
    float RenderScale() const { return _renderScale; }

    // Sizes below one pixel are refused with a warning. The safe area follows a whole-screen one.
    void SetSize(int width, int height);
    void SetDpi(float dpi);
    void SetRefreshRate(int hertz);
    void SetSafeArea(const SafeArea& area);
    // Clamped to (0, 1].
    void SetRenderScale(float scale);

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
    float _dpi = DefaultDpi;
    int _refreshRate = DefaultRefreshRate;
    SafeArea _safeArea;
    float _renderScale = 1.0f;
};

}  // namespace Engine
