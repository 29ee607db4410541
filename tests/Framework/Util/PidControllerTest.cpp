/*
 * Pins down the arithmetic of the PID controllers with small hand-computed steps: the scalar and
 * vector versions first, then those that turn about one axis, then the one for a whole attitude.
 * They share one step rule, in which the error is goal minus measurement, the integral grows by
 * the trapezoid of the old and new error, and the derivative is left out on the first step. State
 * therefore carries from one Update to the next, and the order of calls within a test matters.
 * Gains are held through a shared pointer, so several controllers can be tuned at once.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "Engine/Log/Log.h"
#include "Framework/Util/PidController1.h"
#include "Framework/Util/PidController3.h"
#include "Framework/Util/PidControllerPitch.h"
#include "Framework/Util/PidControllerRoll.h"
#include "Framework/Util/PidControllerRotation.h"
#include "Framework/Util/PidControllerRotationBase.h"
#include "Framework/Util/PidControllerYaw.h"
#include "Framework/Util/PidDebug.h"

namespace {

using Ostrel::PidSettings;

// The axes below are those of the attitude tests: pitch turns about Right, yaw about Up and roll
// about Forward. A positive quarter turn about Up carries Forward onto Right.
constexpr float Pi = glm::pi<float>();
const glm::vec3 Right(1.0f, 0.0f, 0.0f);
const glm::vec3 Up(0.0f, 1.0f, 0.0f);
const glm::vec3 Forward(0.0f, 0.0f, 1.0f);

// Each call makes a new settings object, so controllers share gains only when a test passes them
// the same pointer.
std::shared_ptr<PidSettings> Gains(float kp, float ki, float kd) { return std::make_shared<PidSettings>(kp, ki, kd); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Collects what is written to the log, keeps the console quiet and leaves the debug switch off.
class PidTest : public ::testing::Test {
protected:
    // The callback writes into _log, so _log is declared before _subscription: it exists before
    // the first message can arrive and is destroyed after the subscription.
    PidTest() : _subscription(Engine::Log::MessageReceived().Subscribe([this](const Engine::LogEntry& entry) {
                    _log.push_back(entry);
                })) {
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Exception);
    }
    ~PidTest() override {
        // The console level is global to the process, so it is put back for the tests that follow.
        // It returns to Message, not to whatever level was set before.
        Engine::Log::SetMinimumConsoleLevel(Engine::LogType::Message);
    }

    std::vector<Engine::LogEntry> _log;
    Engine::Subscription _subscription;
};

// --- Scalar and vector steps ---

TEST_F(PidTest, ScalarStepsIntegrateBeforeAddingAndDeriveFromTheSecondStep) {
    Ostrel::PidController1 pid(Gains(2.0f, 0.5f, 0.1f));

    // The output uses the integral as it stood before this step: 2 * 1 + 0.5 * 0 = 2. Only then
    // does the sum grow, by (0 + 1) / 2 * 0.1 = 0.05.
    EXPECT_FLOAT_EQ(pid.Update(0.0f, 1.0f, 0.1f), 2.0f);
    EXPECT_FLOAT_EQ(pid.ErrorSum(), 0.05f);
    EXPECT_FLOAT_EQ(pid.PrevError(), 1.0f);

    // Now the earlier sum counts: 2 * 1 + 0.5 * 0.05 = 2.025. The error has not changed, so the
    // derivative is zero, and the sum gains (1 + 1) / 2 * 0.1 to reach 0.15.
    EXPECT_FLOAT_EQ(pid.Update(0.0f, 1.0f, 0.1f), 2.025f);
    EXPECT_FLOAT_EQ(pid.ErrorSum(), 0.15f);
}

TEST_F(PidTest, DerivativeUsesTheChangeOfErrorOverTheStep) {
    Ostrel::PidController1 pid(Gains(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(pid.Update(0.0f, 1.0f, 0.5f), 0.0f);  // first step: no derivative
    EXPECT_FLOAT_EQ(pid.Update(0.0f, 2.0f, 0.5f), 2.0f);  // (2 - 1) / 0.5
    EXPECT_FLOAT_EQ(pid.Update(1.5f, 2.0f, 0.5f), -3.0f);  // (0.5 - 2) / 0.5
}

TEST_F(PidTest, ZeroTimeStepAddsNoDerivativeAndKeepsTheIntegral) {
    Ostrel::PidController1 pid(Gains(1.0f, 1.0f, 1.0f));
    pid.Update(0.0f, 1.0f, 0.5f);
    const float sum = pid.ErrorSum();

    // The first step left a sum of (0 + 1) / 2 * 0.5 = 0.25, so the output is 3 + 0.25. The
    // derivative must be skipped here, as it would divide by zero. The previous error still moves
    // on to 3.
    EXPECT_FLOAT_EQ(pid.Update(0.0f, 3.0f, 0.0f), 3.0f + sum);
    EXPECT_FLOAT_EQ(pid.ErrorSum(), sum);
    EXPECT_FLOAT_EQ(pid.PrevError(), 3.0f);
}

TEST_F(PidTest, RestoreSetsTheStateButKeepsWhetherItHasStepped) {
    Ostrel::PidController1 stepped(Gains(0.0f, 1.0f, 1.0f));
    stepped.Update(0.0f, 5.0f, 0.5f);
    stepped.Restore(Ostrel::PidState<float>(0.5f, 2.0f));
    EXPECT_FLOAT_EQ(stepped.State().prevE, 0.5f);
    EXPECT_FLOAT_EQ(stepped.State().eSum, 2.0f);
    // ki * 2 + (1 - 0.5) / 0.5
    EXPECT_FLOAT_EQ(stepped.Update(0.0f, 1.0f, 0.5f), 3.0f);

    Ostrel::PidController1 fresh(Gains(0.0f, 1.0f, 1.0f));
    fresh.Restore(Ostrel::PidState<float>(0.5f, 2.0f));
    // Restoring does not count as a step, so a controller that has never been updated leaves out
    // its derivative even though it was given a previous error. Only ki * 2 = 2 remains, against 3
    // for the stepped one above.
    EXPECT_FLOAT_EQ(fresh.Update(0.0f, 1.0f, 0.5f), 2.0f);
}

TEST_F(PidTest, ResetStartsAfresh) {
    Ostrel::PidController1 pid(Gains(1.0f, 1.0f, 1.0f));
    pid.Update(0.0f, 4.0f, 0.5f);
    pid.Update(0.0f, 2.0f, 0.5f);
    // Without the reset the next output would be 1 + 2.5 - 2 = 1.5, from a sum of 2.5 and a
    // derivative of (1 - 2) / 0.5. Clearing the numbers alone would not do either: the mark of
    // having stepped must go too, or the derivative would add (1 - 0) / 0.5 = 2.
    pid.Reset();

    EXPECT_EQ(pid.ErrorSum(), 0.0f);
    EXPECT_EQ(pid.PrevError(), 0.0f);
    EXPECT_FLOAT_EQ(pid.Update(0.0f, 1.0f, 0.5f), 1.0f);  // no integral, no derivative
}

TEST_F(PidTest, RetuningSharedSettingsRetunesEveryHolder) {
    auto shared = Gains(1.0f, 0.0f, 0.0f);
    Ostrel::PidController1 first(shared);
    Ostrel::PidController3 second(shared);
    // The gain is changed after both controllers were built, so they must read it through the
    // pointer on each update and not keep a copy.
    shared->kp = 3.0f;

    EXPECT_FLOAT_EQ(first.Update(0.0f, 1.0f, 0.1f), 3.0f);
    ExpectNear(second.Update(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 0.0f), 0.1f), glm::vec3(3.0f, 6.0f, 0.0f));

    first.SetSettings(Gains(-1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(first.Update(0.0f, 1.0f, 0.1f), -1.0f);
}

TEST_F(PidTest, MissingSettingsAreReportedAndNeverDereferenced) {
    Ostrel::PidController1 none(nullptr);
    EXPECT_EQ(none.Update(0.0f, 1.0f, 0.1f), 0.0f);

    Ostrel::PidController1 tuned(Gains(2.0f, 0.0f, 0.0f));
    // A null pointer does not replace settings already held, so the gain of 2 still applies below.
    tuned.SetSettings(nullptr);
    EXPECT_FLOAT_EQ(tuned.Update(0.0f, 1.0f, 0.1f), 2.0f);

    Ostrel::PidControllerRotation rotation(nullptr);
    ExpectNear(rotation.Update(glm::quat(1, 0, 0, 0), glm::angleAxis(0.5f, Up), 0.1f, 1.0f), glm::vec3(0.0f));

    // One warning for each of the three null settings. The whole log is counted, so one more
    // message from any call above would fail here.
    ASSERT_EQ(_log.size(), 3u);
    for (const auto& entry : _log) EXPECT_EQ(entry.type, Engine::LogType::Warning);
}

TEST_F(PidTest, VectorControllerIsTheScalarStepPerComponent) {
    auto gains = Gains(1.5f, 0.7f, 0.2f);
    Ostrel::PidController3 vector(gains);
    // Three copies of one controller with the same gains but separate histories, one for each
    // axis.
    std::vector<Ostrel::PidController1> scalars(3, Ostrel::PidController1(gains));

    const std::vector<glm::vec3> measured{{0.0f, 1.0f, -2.0f}, {0.5f, 0.5f, -1.0f}, {0.9f, 0.0f, 0.0f}};
    const glm::vec3 goal(1.0f, -1.0f, 0.5f);
    // The middle step has zero length, so the comparison also covers the case without a
    // derivative, and the step after it must start from the error stored there.
    const std::vector<float> steps{0.1f, 0.0f, 0.2f};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const glm::vec3 output = vector.Update(measured[i], goal, steps[i]);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(output[axis], scalars[axis].Update(measured[i][axis], goal[axis], steps[i]))
                << "step " << i << " axis " << axis;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(vector.ErrorSum()[axis], scalars[axis].ErrorSum());
        EXPECT_FLOAT_EQ(vector.PrevError()[axis], scalars[axis].PrevError());
    }
}

// --- Single-axis attitude controllers ---

TEST_F(PidTest, NormalizeRadianCorrectsOnce) {
    using Base = Ostrel::PidControllerRotationBase;
    // An angle beyond half a turn is moved by one full turn: 4 becomes about -2.28 and 8 about
    // 1.72. Both ends of the range, Pi and -Pi, come back as they are.
    EXPECT_FLOAT_EQ(Base::NormalizeRadian(4.0f), 4.0f - 2.0f * Pi);
    EXPECT_FLOAT_EQ(Base::NormalizeRadian(-4.0f), -4.0f + 2.0f * Pi);
    EXPECT_FLOAT_EQ(Base::NormalizeRadian(Pi), Pi);
    EXPECT_FLOAT_EQ(Base::NormalizeRadian(-Pi), -Pi);
    EXPECT_FLOAT_EQ(Base::NormalizeRadian(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Base::NormalizeRadian(8.0f), 8.0f - 2.0f * Pi);
}

struct AxisCase {
    const char* name;
    glm::vec3 axis;  // the axis the controller turns about
    // A plain function pointer, so the lambdas that fill it cannot capture anything.
    std::unique_ptr<Ostrel::PidControllerRotationBase> (*make)(std::shared_ptr<PidSettings>);
};

const std::vector<AxisCase>& AxisCases() {
    static const std::vector<AxisCase> cases{
        {"Pitch", Right, [](std::shared_ptr<PidSettings> s) -> std::unique_ptr<Ostrel::PidControllerRotationBase> {
             return std::make_unique<Ostrel::PidControllerPitch>(std::move(s));
         }},
        {"Yaw", Up, [](std::shared_ptr<PidSettings> s) -> std::unique_ptr<Ostrel::PidControllerRotationBase> {
             return std::make_unique<Ostrel::PidControllerYaw>(std::move(s));
         }},
        {"Roll", Forward, [](std::shared_ptr<PidSettings> s) -> std::unique_ptr<Ostrel::PidControllerRotationBase> {
             return std::make_unique<Ostrel::PidControllerRoll>(std::move(s));
         }},
    };
    return cases;
}

TEST_F(PidTest, GoalTurnedPositivelyAboutTheAxisGivesAPositiveTurnInWorldSpace) {
    // The same small turn ahead, from the identity and from an arbitrary current attitude.
    const std::vector<glm::quat> currents{glm::quat(1, 0, 0, 0),
                                          glm::angleAxis(1.1f, glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f)))};
    for (const AxisCase& c : AxisCases()) {
        for (const glm::quat& current : currents) {
            auto pid = c.make(Gains(2.0f, 0.0f, 0.0f));
            // Multiplying on the right turns about the body's own axis. The expected output is
            // that axis carried into world space by the current attitude, times kp * 0.3 = 0.6.
            const glm::quat goal = current * glm::angleAxis(0.3f, c.axis);
            SCOPED_TRACE(c.name);
            ExpectNear(pid->Update(current, goal, 0.02f), current * c.axis * 0.6f);
            // The stored error is the bare angle, before the gain is applied.
            EXPECT_NEAR(pid->PrevError(), 0.3f, 1e-5f);
        }
    }
}

TEST_F(PidTest, YawTowardsRightIsAQuarterTurnAboutUp) {
    Ostrel::PidControllerYaw yaw(Gains(1.0f, 0.0f, 0.0f));
    ExpectNear(yaw.Update(glm::quat(1, 0, 0, 0), Right, 0.02f), glm::vec3(0.0f, Pi / 2.0f, 0.0f));

    Ostrel::PidControllerYaw reversed(Gains(-1.0f, 0.0f, 0.0f));
    // The length of the goal direction does not matter, since a vector of length 5 gives the same
    // quarter turn. The negative gain only flips the sign.
    ExpectNear(reversed.Update(glm::quat(1, 0, 0, 0), Right * 5.0f, 0.02f), glm::vec3(0.0f, -Pi / 2.0f, 0.0f));
}

TEST_F(PidTest, GoalWithoutDirectionOrAlongTheAxisGivesNoTurn) {
    Ostrel::PidControllerPitch pitch(Gains(1.0f, 0.0f, 0.0f));
    Ostrel::PidControllerYaw yaw(Gains(1.0f, 0.0f, 0.0f));
    Ostrel::PidControllerRoll roll(Gains(1.0f, 0.0f, 0.0f));
    const glm::quat current = glm::angleAxis(0.4f, Up);
    const glm::vec3 zero(0.0f);

    // Besides the zero vector, one of length 1e-6 has to count as having no direction; normalizing
    // it would give a full-sized turn out of noise.
    for (const glm::vec3& goal : {zero, glm::vec3(0.0f, 1e-6f, 0.0f)}) {
        ExpectNear(pitch.Update(current, goal, 0.02f), zero);
        ExpectNear(yaw.Update(current, goal, 0.02f), zero);
        ExpectNear(roll.Update(current, goal, 0.02f), zero);
    }
    // A goal along the controlled axis itself has no angle about it.
    ExpectNear(pitch.Update(current, current * Right, 0.02f), zero);
    // The current attitude turns about Up and leaves Up itself in place, so yaw needs no rotated
    // axis here as pitch and roll do.
    ExpectNear(yaw.Update(current, Up, 0.02f), zero);
    ExpectNear(roll.Update(current, current * Forward, 0.02f), zero);
}

TEST_F(PidTest, LocalToNaturalNamesTheModelsForwardAxis) {
    // A model whose nose is its local +X: its natural frame is turned a quarter turn left of it.
    const glm::quat localToNatural = glm::angleAxis(-Pi / 2.0f, Up);
    Ostrel::PidControllerYaw yaw(Gains(1.0f, 0.0f, 0.0f), localToNatural);
    const glm::quat identity(1, 0, 0, 0);

    ExpectNear(yaw.Update(identity, Right, 0.02f), glm::vec3(0.0f));
    // Swinging the nose from +X to -Z is a positive yaw.
    ExpectNear(yaw.Update(identity, -Forward, 0.02f), glm::vec3(0.0f, Pi / 2.0f, 0.0f));
}

TEST_F(PidTest, AttitudeStepCarriesItsScalarState) {
    Ostrel::PidControllerYaw yaw(Gains(0.0f, 0.0f, 1.0f));
    const glm::quat identity(1, 0, 0, 0);
    ExpectNear(yaw.Update(identity, glm::angleAxis(0.2f, Up), 0.5f), glm::vec3(0.0f));
    // (0.4 - 0.2) / 0.5 about up
    ExpectNear(yaw.Update(identity, glm::angleAxis(0.4f, Up), 0.5f), glm::vec3(0.0f, 0.4f, 0.0f));
    // The trapezoids are written out: 0.05 for the first step and 0.15 for the second, 0.2
    // together.
    EXPECT_NEAR(yaw.ErrorSum(), (0.2f + 0.0f) * 0.25f + (0.4f + 0.2f) * 0.25f, 1e-6f);
}

TEST_F(PidTest, DebugSwitchWritesOneLinePerAttitudeUpdate) {
    Ostrel::PidControllerPitch pitch(Gains(1.0f, 0.0f, 0.0f));
    Ostrel::PidControllerYaw yaw(Gains(1.0f, 0.0f, 0.0f));
    Ostrel::PidControllerRoll roll(Gains(1.0f, 0.0f, 0.0f));
    Ostrel::PidControllerRotation rotation(Gains(1.0f, 0.0f, 0.0f));
    const glm::quat identity(1, 0, 0, 0);
    const glm::quat goal = glm::angleAxis(0.3f, Up);

    pitch.Update(identity, goal, 0.02f);
    rotation.Update(identity, goal, 0.02f, 1.0f);
    EXPECT_TRUE(_log.empty());

    // The switch belongs to each controller, so all four have to be turned on. The log was checked
    // to be empty just before, which is why the indices below match the order of the calls.
    pitch.logSteps = yaw.logSteps = roll.logSteps = rotation.logSteps = true;
    pitch.Update(identity, goal, 0.02f);
    yaw.Update(identity, goal, 0.02f);
    roll.Update(identity, goal, 0.02f);
    rotation.Update(identity, goal, 0.02f, 1.0f);

    ASSERT_EQ(_log.size(), 4u);
    const std::vector<std::string> starts{"Pitch: CZ=", "Yaw: CZ=", "Roll: CZ=", "T:"};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(_log[i].type, Engine::LogType::Message);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(_log[i].text.rfind(starts[i], 0), 0u) << _log[i].text;
    }
    EXPECT_NE(_log[3].text.find(" E:"), std::string::npos);
    EXPECT_NE(_log[3].text.find(" -> "), std::string::npos);

    // The labels come in their fixed order.
    const std::string& line = _log[1].text;
    std::size_t at = 0;
    for (const char* label : {" CY=", " GZ=", " F=", " M=", " R=", " E=", " ES="}) {
        // Each search begins where the last label was found, so a label that comes too early is
        // not seen and the assertion fails.
        const std::size_t found = line.find(label, at);
        ASSERT_NE(found, std::string::npos) << label << " in " << line;
        at = found;
    }
}

// --- Full attitude controller ---

TEST_F(PidTest, LogGivesAxisTimesAngleOnTheShortWay) {
    using Ostrel::PidControllerRotation;
    ExpectNear(PidControllerRotation::Log(glm::quat(1, 0, 0, 0)), glm::vec3(0.0f));
    ExpectNear(PidControllerRotation::Log(glm::angleAxis(Pi / 2.0f, Up)), glm::vec3(0.0f, Pi / 2.0f, 0.0f));
    // The same rotation with the opposite sign, and the long way round, come out the short way.
    ExpectNear(PidControllerRotation::Log(-glm::angleAxis(Pi / 2.0f, Up)), glm::vec3(0.0f, Pi / 2.0f, 0.0f));
    // Three quarters of a turn one way is a quarter turn the other way, 270 - 360 = -90 degrees,
    // hence the minus sign.
    ExpectNear(PidControllerRotation::Log(glm::angleAxis(1.5f * Pi, Up)), glm::vec3(0.0f, -Pi / 2.0f, 0.0f));
    ExpectNear(PidControllerRotation::Log(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 2)))),
               glm::vec3(1, 2, 2) / 3.0f * 0.7f);
}

TEST_F(PidTest, LogStaysFiniteWhenRoundingPushesWPastOne) {
    // The arc cosine of a number above 1 is not a number, so w must be limited before the angle is
    // taken. The small x alone would mean a turn of about 2e-4, well over the tolerance, so w has
    // to decide that there is no turn.
    const glm::vec3 result = Ostrel::PidControllerRotation::Log(glm::quat(1.0000001f, 1e-4f, 0.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(result.x));
    ExpectNear(result, glm::vec3(0.0f));
}

TEST_F(PidTest, RotationErrorIsTheRemainingTurnScaledByTheUpdateRatio) {
    struct Case {
        const char* name;
        glm::quat localToNatural;
        glm::quat current;
        glm::quat goal;
        float updateRatio;
        glm::vec3 output;
    };
    const glm::quat identity(1, 0, 0, 0);
    // With kp = 2, each output is 2 * remaining turn * ratio: PartWayThere gives 2 * (0.5 - 0.2) =
    // 0.6 and HalfOfIt 2 * 0.5 * 0.5 = 0.5. In TurnedFrame the attitudes agree, yet the frame's
    // own 0.1 remains as an error and gives 0.2. A negated quaternion is the same rotation, so its
    // sign must not change the result.
    const std::vector<Case> cases{
        {"WholeTurn", identity, identity, glm::angleAxis(0.5f, Up), 1.0f, {0.0f, 1.0f, 0.0f}},
        {"HalfOfIt", identity, identity, glm::angleAxis(0.5f, Up), 0.5f, {0.0f, 0.5f, 0.0f}},
        {"PartWayThere", identity, glm::angleAxis(0.2f, Up), glm::angleAxis(0.5f, Up), 1.0f, {0.0f, 0.6f, 0.0f}},
        {"AtTheGoal", identity, glm::angleAxis(0.9f, Right), glm::angleAxis(0.9f, Right), 1.0f, {0.0f, 0.0f, 0.0f}},
        {"TurnedFrame", glm::angleAxis(0.1f, Forward), identity, identity, 1.0f, {0.0f, 0.0f, 0.2f}},
        {"OppositeSignGoal", identity, identity, -glm::angleAxis(0.5f, Right), 1.0f, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ostrel::PidControllerRotation pid(Gains(2.0f, 0.0f, 0.0f), c.localToNatural);
        ExpectNear(pid.Update(c.current, c.goal, 0.02f, c.updateRatio), c.output);
    }
}

TEST_F(PidTest, RotationControllerIntegratesDerivesAndResets) {
    Ostrel::PidControllerRotation pid(Gains(0.0f, 1.0f, 1.0f));
    const glm::quat identity(1, 0, 0, 0);

    // With kp at zero the first step gives nothing: the sum is still empty and there is no
    // derivative yet. The sum then becomes (0 + 0.2) / 2 * 0.5 = 0.05.
    ExpectNear(pid.Update(identity, glm::angleAxis(0.2f, Up), 0.5f, 1.0f), glm::vec3(0.0f));
    ExpectNear(pid.ErrorSum(), glm::vec3(0.0f, 0.05f, 0.0f));
    // ki * 0.05 + (0.4 - 0.2) / 0.5
    ExpectNear(pid.Update(identity, glm::angleAxis(0.4f, Up), 0.5f, 1.0f), glm::vec3(0.0f, 0.45f, 0.0f));
    ExpectNear(pid.PrevError(), glm::vec3(0.0f, 0.4f, 0.0f));

    // The state is held by value, so it survives the reset and the update that follow and can be
    // restored at the end.
    const Ostrel::PidState<glm::vec3> saved = pid.State();
    pid.Reset();
    ExpectNear(pid.ErrorSum(), glm::vec3(0.0f));
    ExpectNear(pid.Update(identity, glm::angleAxis(0.4f, Up), 0.5f, 1.0f), glm::vec3(0.0f));

    pid.Restore(saved);
    ExpectNear(pid.ErrorSum(), saved.eSum);
    ExpectNear(pid.PrevError(), saved.prevE);
}

}  // namespace
