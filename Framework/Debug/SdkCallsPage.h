#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Storage/Json.h"

namespace Ostrel::HyperCasual {

class DebugText;

// A page of the debug menu that shows, live, the last calls each SDK stand-in received: analytics
// events with their parameters, attribution events, and the ads' loads and shows with what became
// of them. It reads the same records the stand-ins write as JSON Lines (Sdk::CallRecord, the
// in-memory tail of sdk/analytics.jsonl, sdk/attribution.jsonl and sdk/ads.jsonl), newest call
// at the bottom, and redraws a section only when its record has written something new. The ads'
// readiness polls ("Is...Ready") are left out: they come every second and would push the loads
// and shows off the page.
class SdkCallsPage : public Engine::Component {
public:
    static constexpr int SectionCount = 3;
    // Lines of each section and characters of a line: a longer call goes on over the next lines,
    // broken between its words and indented (LineWidth leaves room for the indent).
    static constexpr std::size_t LinesPerSection = 8;
    static constexpr std::size_t LineWidth = 48;

    struct Section {
        std::string_view title;
        std::string_view fileName;  // of the record read
        DebugText* text = nullptr;  // scene reference
    };

    SdkCallsPage();
    SdkCallsPage(const SdkCallsPage& other) : Engine::Component(other), sections(other.sections) {}

    std::array<Section, SectionCount> sections;

    // Reads the records now and redraws the sections whose records have changed.
    void Refresh();

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SdkCallsPage>(*this); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    // Each section as last drawn: from which record (null: never drawn), at how many lines.
    std::array<std::uint64_t, SectionCount> _drawn{};
    std::array<const void*, SectionCount> _drawnFrom{};
};

// One recorded call as a line of the page: its game time, then for an analytics event its name
// and parameters, for an attribution event its token, name and parameters, and for anything else
// the call's name and its arguments, "name=value" with nested objects written compactly.
// Identifiers are as the record holds them (masked).
std::string FormatCallLine(const Engine::Json& call);

// The text in lines of at most `width` characters, broken only between words (at spaces); a
// word longer than a whole line is broken at the line's end. Always at least one line.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// Whether the page shows the call: everything but the ads' readiness polls.
bool ShowsCall(std::string_view fileName, const Engine::Json& call);

}  // namespace Ostrel::HyperCasual
