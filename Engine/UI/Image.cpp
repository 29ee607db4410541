#include "Engine/UI/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace Engine
