/*
 * Turns the component callbacks it overrides into strings appended to a vector that the caller
 * owns, so tests can compare the order of calls across several objects. The per-frame callbacks
 * stay silent unless recordFrames is set.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

// A component that writes each callback it receives, as "name.Callback", into a shared log.
class Recorder : public Engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : _log(&log), _name(std::move(name)) {}
    Recorder(const Recorder& other) = default;

    // The copy shares the log pointer, the name and recordFrames, so a clone's lines look like the
    // original's until SetName is called.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Recorder>(*this); }
    void SetName(std::string name) { _name = std::move(name); }

    bool recordFrames = false;  // per-frame callbacks too

protected:
    void OnCreate() override { Write("Create"); }
    void OnEnable() override { Write("Enable"); }
    void OnStart() override { Write("Start"); }
    void OnFixedUpdate() override {
        if (recordFrames) Write("FixedUpdate");
    }
    void OnUpdate() override {
        if (recordFrames) Write("Update");
    }
    void OnLateUpdate() override {
        if (recordFrames) Write("LateUpdate");
    }
    void OnDisable() override { Write("Disable"); }
    void OnDestroy() override { Write("Destroy"); }
    // With the name "a" and another object named "b", this logs "a.TriggerEnter:b".
    void OnTriggerEnter(Engine::GameObject& other) override { Write("TriggerEnter:" + other.Name()); }

private:
    void Write(const std::string& what) { _log->push_back(_name + "." + what); }
    // Not owned; the vector must outlive this component and its clones, as Destroy is written too.
    std::vector<std::string>* _log;
    std::string _name;
};
