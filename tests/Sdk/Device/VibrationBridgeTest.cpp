/*
 * Sends vibration requests through a VibrationBridge to a fake motor and checks both ends: the
 * pulses the motor was given and the records left in vibration.jsonl under a temporary data
 * directory. The bridge owns the fake, while the fixture keeps a plain pointer to it, so a test
 * can change its name or make it throw after the bridge is built. Requests take effect inside the
 * call, so no test here pumps the main thread. The last two tests use no bridge: one asks the real
 * SDL controllers, the other reads the device section of the config.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Sdk/Core/MainThread.h"
#include "Sdk/Runtime/SdkConfig.h"
#include "Sdk/Device/VibrationBridge.h"
#include "tests/Sdk/Review/ScreenPointer.h"
#include "tests/Support/SdkRecords.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Sdk::Device::VibrationBridge;

// A rumble that writes down what it was asked; with no name there is no device.
class FakeRumble : public Sdk::Device::Rumble {
public:
    // The arguments of one Start call, in the order the bridge passes them: low is the heavy
    // motor, high the light one.
    struct Pulse {
        float low;
        float high;
        std::uint32_t milliseconds;
    };

    std::string name = "Test Pad";
    bool throws = false;
    std::vector<Pulse> pulses;

    std::string DeviceName() override { return name; }
    bool Start(float low, float high, std::uint32_t milliseconds) override {
        // Throws before the pulse is noted, so a failed start leaves `pulses` as it was.
        if (throws) throw std::runtime_error("the motor is stuck");
        pulses.push_back({low, high, milliseconds});
        return true;
    }
};

class VibrationBridgeTest : public ::testing::Test {
protected:
    VibrationBridgeTest() {
        auto owned = std::make_unique<FakeRumble>();
        // The pointer has to be taken before the move below, which leaves `owned` empty. It stays
        // valid as long as the bridge holds the rumble.
        rumble = owned.get();
        bridge = std::make_unique<VibrationBridge>(main, data.Path(), std::move(owned));
    }
    // Without a name this gives the records of all calls, in the order they were made; with one,
    // only the records of that call.
    std::vector<Engine::Json> Calls(std::string_view call = {}) {
        return Testing::RecordedCalls(data.Path(), "vibration.jsonl", call);
    }

    // The bridge is declared last and so destroyed first, while the main thread it was given and
    // the data directory still exist.
    Testing::LogCapture log;
    Testing::TempDataDirectory data;
    Sdk::MainThread main;
    FakeRumble* rumble = nullptr;
    std::unique_ptr<VibrationBridge> bridge;
};

TEST_F(VibrationBridgeTest, AConnectedControllerRumblesForTheLengthAskedAndEveryRequestIsRecorded) {
    EXPECT_TRUE(bridge->HasVibrator());
    bridge->Vibrate(5);
    bridge->Vibrate(100);
    bridge->VibrateDefault();
    // Three pulses against four records below: HasVibrator is recorded too, but starts no motor.
    ASSERT_EQ(rumble->pulses.size(), 3u);
    EXPECT_EQ(rumble->pulses[0].milliseconds, 5u);
    EXPECT_EQ(rumble->pulses[0].low, 0.0f) << "a short tick runs the light motor only";
    EXPECT_GT(rumble->pulses[0].high, 0.0f);
    EXPECT_EQ(rumble->pulses[1].milliseconds, 100u);
    EXPECT_GT(rumble->pulses[1].low, 0.0f) << "a longer pulse runs both motors";
    EXPECT_EQ(rumble->pulses[2].milliseconds, VibrationBridge::DefaultMilliseconds);

    const std::vector<Engine::Json> calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0]["call"], "HasVibrator");
    EXPECT_EQ(calls[0]["answer"], true);
    EXPECT_EQ(calls[1]["call"], "Vibrate");
    EXPECT_EQ(calls[1]["milliseconds"], 5);
    EXPECT_EQ(calls[1]["device"], "Test Pad");
    EXPECT_EQ(calls[3]["call"], "VibrateDefault");
}

TEST_F(VibrationBridgeTest, WithoutADeviceNothingVibratesButTheRequestsAreRecorded) {
    // The bridge was built while the fake still had a name, so this passes only if the name is
    // asked for again at each request.
    rumble->name.clear();
    EXPECT_FALSE(bridge->HasVibrator());
    bridge->Vibrate(100);
    EXPECT_TRUE(rumble->pulses.empty());
    const std::vector<Engine::Json> calls = Calls("Vibrate");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0]["device"].is_null());
    EXPECT_EQ(calls[0]["milliseconds"], 100);
}

TEST_F(VibrationBridgeTest, LengthsOutOfRangeAreKeptInIt) {
    // -40 becomes 0 and 3,600,000 becomes MaxMilliseconds. Both are recorded with the length after
    // limiting, not the one asked for, and only the second reaches the motor.
    bridge->Vibrate(-40);
    bridge->Vibrate(3'600'000);
    ASSERT_EQ(rumble->pulses.size(), 1u) << "a pulse of no length does not start the motors";
    EXPECT_EQ(rumble->pulses[0].milliseconds, static_cast<std::uint32_t>(VibrationBridge::MaxMilliseconds));
    const std::vector<Engine::Json> calls = Calls("Vibrate");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["milliseconds"], 0);
    EXPECT_EQ(calls[1]["milliseconds"], VibrationBridge::MaxMilliseconds);
}

// As a phone's bridge lets the platform's exception through; the request is on record all the same.
TEST_F(VibrationBridgeTest, WhatTheDeviceThrowsReachesTheCaller) {
    rumble->throws = true;
    EXPECT_THROW(bridge->Vibrate(100), std::runtime_error);
    // The exception leaves Vibrate, so the record cannot depend on Start returning normally.
    EXPECT_EQ(Calls("Vibrate").size(), 1u);
}

// The real device on this machine: SDL's game controllers. Only a machine without one can say
// what the answer must be.
TEST(ControllerRumbleTest, WithoutAControllerTheDeviceHasNoVibrator) {
    Testing::LogCapture log;
    Sdk::Device::ControllerRumble controllers;
    // SDL is asked for its joysticks only if the controller subsystem is running; if it is not,
    // none counts as connected and the test goes on.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_NumJoysticks() > 0) GTEST_SKIP() << "a joystick is connected";
    EXPECT_EQ(controllers.DeviceName(), "");
    EXPECT_FALSE(controllers.Start(1.0f, 1.0f, 100));
}

TEST(DeviceConfigTest, TheNetworkCanBeSwitchedOffAndNothingElseIsAccepted) {
    struct Case {
        const char* json;
        const char* error;  // "" when the file is read
    };
    for (const Case& c : {
             Case{R"({"device": {"networkReachable": false}})", ""},
             Case{R"({"device": {"networkReachable": "no"}})",
                  "Sdk/sdk.json: device.networkReachable: must be true or false"},
             Case{R"({"device": {"offline": true}})", "Sdk/sdk.json: device.offline: is not a known field"},
             Case{R"({"device": false})", "Sdk/sdk.json: device: must be an object (a { } record)"},
         }) {
        // Fresh for each case, so a message from the case before cannot pass for this one's.
        std::string error;
        const std::optional<Sdk::SdkConfig> config = Sdk::ReadSdkConfig(*Engine::ParseJson(c.json), &error);
        EXPECT_EQ(error, c.error) << c.json;
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(config) << c.json;
            // False is the opposite of the default checked below, so it can only have come from
            // the JSON.
            EXPECT_FALSE(config->device.networkReachable);
        }
    }
    EXPECT_TRUE(Sdk::SdkConfig{}.device.networkReachable) << "the machine's own network decides by default";
}

}  // namespace
