#include "Framework/Debug/SdkCallsPage.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/CloneMap.h"
#include "Framework/Debug/DebugText.h"
#include "Sdk/Core/CallRecord.h"
#include "Sdk/Runtime/SdkRuntime.h"

namespace Ostrel::HyperCasual {

namespace {

// Calls that are shown by what they carry rather than by their name: every analytics and
// attribution event goes through them.
constexpr std::array<std::string_view, 2> ContentCalls = {"LogEvent", "TrackEvent"};
// Arguments whose value says enough without their name.
constexpr std::array<std::string_view, 9> ValueOnlyKeys = {
    "name", "parameters", "callbackParameters", "info", "event_name", "adUnitId", "token", "key", "appToken"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A value as the page writes it: a masked identifier as its visible tail after one '*', numbers
// short, anything nested as compact JSON.
std::string ValueText(const Engine::Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::size_t visible = text.find_first_not_of('*');
        if (visible != std::string::npos && visible > 0) return "*" + text.substr(visible);
        return text;
    }
    if (value.is_number_float()) return fmt::format("{:.4g}", value.get<double>());
    return Engine::ToCompactText(value);
}

void AppendWord(std::string& line, std::string_view word) {
    if (word.empty()) return;
    if (!line.empty()) line.push_back(' ');
    line.append(word);
}

// "key=value" for each member, objects one level down written member by member; empty strings
// are left out.
void AppendArguments(std::string& line, const Engine::Json& arguments) {
    for (const auto& [key, value] : arguments.items()) {
        if (key == "time" || key == "call") continue;
        if (value.is_string() && value.get_ref<const std::string&>().empty()) continue;
        if (value.is_object() && Contains(ValueOnlyKeys, key)) {
            AppendArguments(line, value);
        } else if (Contains(ValueOnlyKeys, key)) {
            AppendWord(line, ValueText(value));
        } else {
            AppendWord(line, key + "=" + ValueText(value));
        }
    }
}

// Only the characters the glyph atlas holds: anything else would draw as a gap.
void KeepPrintable(std::string& line) {
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    }
}

}  // namespace

std::string FormatCallLine(const Engine::Json& call) {
    if (!call.is_object()) return {};
    std::string line;
    if (const auto time = call.find("time"); time != call.end() && time->is_number()) {
        line = fmt::format("{:.1f}", time->get<double>());
    }
    const auto name = call.find("call");
    const std::string callName = name != call.end() && name->is_string() ? name->get<std::string>() : std::string();
    if (!Contains(ContentCalls, callName)) AppendWord(line, callName);
    AppendArguments(line, call);
    KeepPrintable(line);
    return line;
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    if (width == 0) return lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, end - at);
        at = end;
        if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::exchange(line, {}));
        // A word longer than a whole line is the one thing broken, at the line's end.
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(std::exchange(line, {}));
            lines.emplace_back(word.substr(0, width));
            word.remove_prefix(width);
        }
        if (word.empty()) continue;
        if (!line.empty()) line.push_back(' ');
        line.append(word);
    }
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

bool ShowsCall(std::string_view fileName, const Engine::Json& call) {
    if (fileName != "ads.jsonl") return true;
    const auto name = call.find("call");
    if (name == call.end() || !name->is_string()) return true;
    const std::string_view callName = name->get_ref<const std::string&>();
    return !(callName.starts_with("Is") && callName.ends_with("Ready"));
}

SdkCallsPage::SdkCallsPage() {
    sections = {Section{"Analytics events", "analytics.jsonl", nullptr},
                Section{"Attribution events", "attribution.jsonl", nullptr},
                Section{"Ad loads and shows", "ads.jsonl", nullptr}};
}

void SdkCallsPage::OnCloned(const Engine::CloneMap& map) {
    for (Section& section : sections) section.text = map.Remap(section.text);
}

void SdkCallsPage::OnEnable() {
    // Whatever happened while the page was closed is drawn now.
    _drawnFrom.fill(nullptr);
    Refresh();
}

void SdkCallsPage::OnUpdate() { Refresh(); }

void SdkCallsPage::Refresh() {
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Section& section = sections[i];
        if (!section.text) continue;
        const Sdk::CallRecord* record = Sdk::Runtime::Of(GetWorld()).FindRecord(section.fileName);
        // No record yet is drawn once too, as from the page itself.
        const void* source = record ? static_cast<const void*>(record) : static_cast<const void*>(this);
        const std::uint64_t count = record ? record->LineCount() : 0;
        if (source == _drawnFrom[i] && count == _drawn[i]) continue;
        _drawnFrom[i] = source;
        _drawn[i] = count;

        // The newest calls that the page shows, each wrapped at its words, as many whole calls as
        // the section's lines hold, oldest of them first.
        std::vector<std::vector<std::string>> calls;
        std::size_t lineCount = 0;
        if (record) {
            const auto& tail = record->Tail();
            for (auto call = tail.rbegin(); call != tail.rend(); ++call) {
                if (!ShowsCall(section.fileName, *call)) continue;
                std::vector<std::string> wrapped = WrapWords(FormatCallLine(*call), LineWidth);
                if (lineCount + wrapped.size() > LinesPerSection) break;
                lineCount += wrapped.size();
                calls.push_back(std::move(wrapped));
            }
        }
        std::string text;
        if (calls.empty()) text = "(no calls yet)";
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            for (std::size_t i = 0; i < call->size(); ++i) {
                if (!text.empty()) text.push_back('\n');
                // The lines a call continues on are indented, so each call's start stands out.
                if (i > 0) text += "  ";
                text += (*call)[i];
            }
        }
        section.text->SetText(std::move(text));
    }
}

}  // namespace Ostrel::HyperCasual
