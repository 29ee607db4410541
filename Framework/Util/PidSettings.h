#pragma once

namespace Ostrel {

// The gains of a PID controller. Controllers hold it through a shared pointer, so retuning one
// settings object retunes every controller that holds it, from their next step on.
class PidSettings {
public:
    PidSettings(float kp, float ki, float kd) : kp(kp), ki(ki), kd(kd) {}

    float kp;  // proportional gain
    float ki;  // integral gain
    float kd;  // derivative gain
};

}  // namespace Ostrel
