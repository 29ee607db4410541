#include <gtest/gtest.h>

#include <string_view>

#include "Engine/Render/GlVersion.h"

namespace {

using Engine::GlVersion;
using Engine::ParseGlVersion;

// Version strings as drivers and browsers write them.
TEST(GlVersionTest, ReadsDesktopAndEsVersionStrings) {
    struct Case {
        std::string_view text;
        bool desktop;
        int number;
    };
    const Case cases[] = {
        {"3.3 (Core Profile) Mesa 22.3.6", true, 33},
        {"4.6.0 NVIDIA 535.54.03", true, 46},
        {"OpenGL ES 3.2 Mesa 22.3.6", false, 32},
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", false, 30},
        {"OpenGL ES-CM 1.1", false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const GlVersion version = ParseGlVersion(c.text);
        EXPECT_EQ(version.desktop, c.desktop);
        EXPECT_EQ(version.Number(), c.number);
    }
}

// A context that answers nothing usable counts as no version, which the renderer refuses.
TEST(GlVersionTest, TextThatIsNoVersionGivesZero) {
    for (std::string_view text : {"", "OpenGL ES", "three point three", "3", "3.x"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(ParseGlVersion(text).Number(), 0);
    }
}

}  // namespace
