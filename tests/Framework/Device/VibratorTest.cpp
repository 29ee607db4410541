/*
 * Drives a vibrator through a real bridge to a fake controller and reads the outcome from the
 * pulse lengths that controller recorded. Time is a fixture member that only Wait moves, so the
 * minimum gap between pulses is tested without sleeping. Because the vibrator remembers its last
 * pulse, tests wait between requests that must both get through.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Framework/Device/Vibrator.h"
#include "Sdk/Core/MainThread.h"
#include "Sdk/Device/VibrationBridge.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataDirectory.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::Vibrator;
using namespace std::chrono_literals;

// A controller that writes down the length of each pulse.
class PulseLog : public Sdk::Device::Rumble {
public:
    std::string name = "Test Pad";
    bool throws = false;
    std::vector<std::uint32_t> pulses;

    std::string DeviceName() override { return name; }
    bool Start(float, float, std::uint32_t milliseconds) override {
        // Thrown before the pulse is noted, so a failed start leaves no entry.
        if (throws) throw std::runtime_error("the motor is stuck");
        pulses.push_back(milliseconds);
        return true;
    }
};

// A vibrator on a bridge to a logged controller, on a clock the test moves.
class VibratorTest : public ::testing::Test {
protected:
    VibratorTest() {
        auto owned = std::make_unique<PulseLog>();
        // Taken before ownership moves to the bridge; the tests steer the controller through this
        // pointer.
        device = owned.get();
        bridge = std::make_unique<Sdk::Device::VibrationBridge>(main, data.Path(), std::move(owned));
        // The clock reads the member at each call, so Wait also affects a vibrator that is already
        // built.
        vibrator = std::make_unique<Vibrator>(*bridge, [this] { return now; });
    }
    void Wait(std::chrono::milliseconds time) { now += time; }

    // Members are destroyed in reverse order: the vibrator goes before its bridge, and the bridge
    // before the main thread object and the data folder.
    Testing::LogCapture log;
    Testing::TempDataDirectory data;
    Sdk::MainThread main;
    PulseLog* device = nullptr;
    std::unique_ptr<Sdk::Device::VibrationBridge> bridge;
    // Starts an hour past the clock's zero, so a first request is never close to a zero time
    // point.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point{} + 1h;
    std::unique_ptr<Vibrator> vibrator;
};

TEST_F(VibratorTest, PulsesHaveTheirLengths) {
    EXPECT_TRUE(vibrator->Enabled()) << "the bridge found a vibrator";
    vibrator->VibrateWeak();
    Wait(200ms);
    vibrator->VibrateStrong();
    EXPECT_EQ(device->pulses, (std::vector<std::uint32_t>{5, 100}));
}

TEST_F(VibratorTest, RequestsCloserThanAnEighthOfASecondAreDropped) {
    struct Case {
        std::chrono::milliseconds gap;
        std::vector<std::uint32_t> pulses;
    };
    // The limit is inclusive: 100 ms is dropped, while exactly 125 ms passes.
    for (const Case& c : {Case{100ms, {5}}, Case{130ms, {5, 5}}, Case{125ms, {5, 5}}}) {
        device->pulses.clear();
        // The vibrator is shared by the cases, and without this gap the previous case's last pulse
        // would swallow the next one's first.
        Wait(1s);
        vibrator->VibrateWeak();
        Wait(c.gap);
        vibrator->VibrateWeak();
        EXPECT_EQ(device->pulses, c.pulses) << c.gap.count() << " ms apart";
    }
}

// One interval for every kind: a strong pulse right after a weak one is dropped, and a dropped
// request does not move the interval on.
TEST_F(VibratorTest, AllKindsShareOneInterval) {
    vibrator->VibrateWeak();
    Wait(100ms);
    vibrator->VibrateStrong();
    vibrator->VibrateDefault();
    Wait(30ms);
    // Now 130 ms after the weak pulse, so it passes; counted from the requests dropped at 100 ms
    // it would be only 30.
    vibrator->VibrateStrong();
    EXPECT_EQ(device->pulses, (std::vector<std::uint32_t>{5, 100}));
}

TEST_F(VibratorTest, TheLengthsCanBeSet) {
    vibrator->SetAndroidWeakDuration(12);
    vibrator->SetAndroidStrongDuration(250);
    vibrator->VibrateWeak();
    Wait(1s);
    vibrator->VibrateStrong();
    EXPECT_EQ(device->pulses, (std::vector<std::uint32_t>{12, 250}));
}

TEST_F(VibratorTest, AFailingDeviceIsLoggedAndReportedAndTheCallerGoesOn) {
    std::vector<std::string> reported;
    vibrator->SetOnError([&](const std::exception& e) { reported.emplace_back(e.what()); });
    device->throws = true;
    EXPECT_NO_THROW(vibrator->VibrateStrong());
    // Keeps the second request clear of the minimum gap, so that it reaches the device and fails
    // too.
    Wait(1s);
    EXPECT_NO_THROW(vibrator->VibrateDefault());
    EXPECT_EQ(reported, (std::vector<std::string>{"the motor is stuck", "the motor is stuck"}));
    EXPECT_EQ(log.Count(LogType::Exception, {"the motor is stuck"}), 2);
}

TEST_F(VibratorTest, WithoutAVibratorNothingShakesAndTheEngineDefaultIsNotEvenTried) {
    device->name.clear();
    // Built after the name is cleared, because the fixture's own vibrator was made while the
    // device had one.
    Vibrator none(*bridge, [this] { return now; });
    EXPECT_FALSE(none.Enabled());
    none.VibrateStrong();
    Wait(1s);
    none.VibrateEngineDefault();
    EXPECT_TRUE(device->pulses.empty());

    device->name = "Test Pad";
    Wait(1s);
    // The same object now gets a pulse through, so this call goes by the device's present name and
    // not by what was found at construction.
    none.VibrateEngineDefault();
    EXPECT_EQ(device->pulses, (std::vector<std::uint32_t>{Sdk::Device::VibrationBridge::DefaultMilliseconds}));
}

}  // namespace
