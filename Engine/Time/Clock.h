#pragma once

namespace Engine {

// The frame clock: frame time (scaled by the time scale) and unscaled time, the fixed physics
// step and the physics-step clock, the frame count, and the frame rate a real-time loop aims
// at. Each world owns one and its frame loop advances it; components read it through their world.
class Clock {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;
    // A target frame rate of 0 or below leaves the rate to the platform.
    static constexpr int PlatformDefaultFrameRate = -1;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Starts a frame that took unscaledDeltaTime seconds of real (or virtual) time. The time is
    // capped at the maximum frame time so that a stall does not run a burst of physics steps.
    void BeginFrame(float unscaledDeltaTime);
    // Advances the physics-step clock by one fixed step if the frame's time has room for it.
    // The frame loop calls it until it says no.
    bool BeginPhysicsStep();

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    float TimeScale() const { return _timeScale; }
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    double TimeSinceStart() const { return _time; }
    double UnscaledTimeSinceStart() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    int FrameCount() const { return _frameCount; }
    bool InPhysicsStep() const { return _inPhysicsStep; }
    // Frames per second the window's loop paces itself to, as set; 0 or below: the platform's
    // default (the display's refresh with vsync, 60 without). A virtual clock ignores it.
    int TargetFrameRate() const { return _targetFrameRate; }
    bool HasTargetFrameRate() const { return _targetFrameRate > 0; }

    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float seconds);
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    void EndPhysicsSteps() { _inPhysicsStep = false; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = DefaultFixedDeltaTime;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = DefaultMaximumDeltaTime;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    int _frameCount = 0;
    int _targetFrameRate = PlatformDefaultFrameRate;
    bool _inPhysicsStep = false;
};

}  // namespace Engine
