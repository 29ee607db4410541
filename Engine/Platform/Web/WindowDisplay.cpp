// What the browser tells of its display: the device pixel ratio and the page's safe area.
#include <emscripten.h>

#include "Engine/Platform/Window.h"

namespace Engine {

namespace {

// A phone's browser (a coarse pointer, a finger) lays out at about 160 CSS pixels an inch, as
// the phone's own density-independent pixels; a desktop's at 96.
EM_JS(double, PageDpi, (), {
    if (!Module.brackwallCoarsePointer) Module.brackwallCoarsePointer = matchMedia('(pointer: coarse)');
    return (window.devicePixelRatio || 1) * (Module.brackwallCoarsePointer.matches ? 160 : 96);
});

// The insets, in CSS pixels, as the padding of a hidden element that takes them: top, right,
// bottom, left into `out`.
EM_JS(void, PageSafeAreaInsets, (float* out), {
    var probe = Module.brackwallSafeAreaProbe;
    if (!probe) {
        probe = document.createElement('div');
        var side = function(name) { return 'var(--safe-area-inset-' + name + ', env(safe-area-inset-' + name + ', 0px))'; };
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:' + ['top', 'right', 'bottom', 'left'].map(side).join(' ');
        document.body.appendChild(probe);
        Module.brackwallSafeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});

}  // namespace

float Window::Dpi() const { return static_cast<float>(PageDpi()); }

SafeAreaInsets Window::Insets() const {
    float sides[4] = {};
    PageSafeAreaInsets(sides);
    return SafeAreaInsets{sides[0], sides[1], sides[2], sides[3]};
}

}  // namespace Engine
