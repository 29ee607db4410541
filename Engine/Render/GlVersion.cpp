/*
 * Reads the current context's version string and splits it into kind, major and minor. The numbers
 * are stored only once both parse, so a malformed string leaves 0.0, though an ES prefix still
 * clears desktop.
 */
#include "Engine/Render/GlVersion.h"

#include <charconv>

#include "Engine/Render/Gl.h"

namespace Engine {

GlVersion ParseGlVersion(std::string_view text) {
    GlVersion version;
    // OpenGL ES names itself first, and its old profiles their kind: "OpenGL ES-CM 1.1".
    constexpr std::string_view EsPrefix = "OpenGL ES";
    if (text.starts_with(EsPrefix)) {
        version.desktop = false;
        text.remove_prefix(EsPrefix.size());
        // For "OpenGL ES-CM 1.1" this skips "-CM " and leaves "1.1".
        const std::size_t number = text.find_first_of("0123456789");
        text.remove_prefix(number == std::string_view::npos ? text.size() : number);
    }
    int major = 0;
    int minor = 0;
    const char* end = text.data() + text.size();
    const auto [afterMajor, majorError] = std::from_chars(text.data(), end, major);
    if (majorError != std::errc{} || afterMajor == end || *afterMajor != '.') return version;
    const auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, minor);
    if (minorError != std::errc{}) return version;
    version.major = major;
    version.minor = minor;
    return version;
}

GlVersion CurrentGlVersion() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can give null, from which no string_view may be made.
    return ParseGlVersion(text ? text : "");
}

}  // namespace Engine
