/*
 * Compiles the engine's shader programs on a real driver, once for desktop GLSL and once for GLSL
 * ES. SetUp makes the context current, since a Shader can only be built while one is. Each test
 * then builds shaders in the dialect that Expected gives for that context, and reads the outcome
 * from IsValid and the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Render/GlslDialect.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/ShaderSources.h"
#include "tests/Engine/Render/GlTestContext.h"
#include "tests/Support/LogCapture.h"

namespace {

using namespace Engine;
using Testing::GlContextKind;

class ShaderTest : public ::testing::TestWithParam<GlContextKind> {
protected:
    void SetUp() override {
        Log::SetMinimumConsoleLevel(LogType::Exception);
        std::string whyNot;
        if (!Testing::MakeGlContextCurrent(GetParam(), &whyNot)) GTEST_SKIP() << whyNot;
    }
    // This runs after a skipped SetUp as well, so the release is also called when no context could
    // be made.
    void TearDown() override { Testing::ReleaseGlContext(); }

    // Worked out from the test parameter, not by asking the driver, so it can serve as the check
    // on DialectOfCurrentContext.
    GlslDialect Expected() const { return GetParam() == GlContextKind::Es30 ? GlslDialect::Es300 : GlslDialect::Core330; }
};

INSTANTIATE_TEST_SUITE_P(Contexts, ShaderTest, ::testing::Values(GlContextKind::Core33, GlContextKind::Es30),
                         [](const ::testing::TestParamInfo<GlContextKind>& info) {
                             return std::string(info.param == GlContextKind::Es30 ? "Es30" : "Core33");
                         });

// Every program, assembled for the context's language (GLSL 330 core, or GLSL ES 300 on an ES
// context), compiles and links on the real driver.
TEST_P(ShaderTest, EveryProgramBuildsInTheContextsLanguage) {
    ASSERT_EQ(DialectOfCurrentContext(), Expected());
    Testing::LogCapture log;
    for (const ShaderSource* source : AllShaderSources()) {
        SCOPED_TRACE(std::string(source->name));
        const std::string assembled = AssembleShaderSource(Expected(), source->vertex);
        // Searching backwards from position 0 can match only at the very start, so this gives 0
        // when the source begins with the header and npos otherwise.
        EXPECT_EQ(assembled.rfind(GlslHeader(Expected()), 0), 0u) << "the source opens with the language's header";
        Shader shader(*source, Expected());
        EXPECT_TRUE(shader.IsValid());
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_P(ShaderTest, ABrokenProgramIsReportedAndInvalid) {
    Testing::LogCapture log;
    // The vertex half is sound and the fragment half uses an undeclared name, so the report has to
    // name the fragment stage.
    const ShaderSource broken{"broken", "void main() { gl_Position = vec4(0.0); }\n",
                              "layout(location = 0) out vec4 color;\nvoid main() { color = undefinedThing; }\n"};
    Shader shader(broken, Expected());
    EXPECT_FALSE(shader.IsValid());
    // OpenGL ignores a uniform set at location -1, so a caller can go on setting values on a
    // broken program.
    EXPECT_EQ(shader.UniformLocation("uAnything"), -1);
    shader.Use();  // does nothing
    EXPECT_EQ(log.Count(LogType::Error, {"broken", "fragment", "does not compile"}), 1);
}

}  // namespace
