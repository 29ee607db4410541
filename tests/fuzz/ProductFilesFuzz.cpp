// The product's files (Assets/Product: the ad keys, the debug settings, the product's name and
// privacy policy), each reader fed every input: whatever a file holds, what is read is of its
// form, and no message about the keys or the pass code quotes the file's text, a fault in its
// syntax included. Each "~" of the input stands for a secret of the fuzzer's own, so that it can
// see a secret shown: no log line may hold five of its characters in a row (a masked identifier
// shows its last four), but for the files' member names, which the readers name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Reactive/Subscription.h"
#include "Engine/Storage/Json.h"
#include "Framework/Keys/AdKeyValues.h"
#include "Framework/Debug/DebugSettings.h"
#include "Framework/UI/ProductInfo.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view Secret = "qzjxvkwqzjxv";
constexpr std::size_t Shown = 5;

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Whether the text holds a piece of the secret, once the names are taken out of it. The longest
// go first: a shorter name inside a longer one would otherwise cut it and leave its rest behind.
bool ShowsTheSecret(std::string text, std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& name : names) {
        if (name.empty()) continue;
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
            text.erase(at, name.size());
        }
    }
    for (std::size_t start = 0; start + Shown <= Secret.size(); ++start) {
        if (text.find(Secret.substr(start, Shown)) != std::string::npos) return true;
    }
    return false;
}

void RequireNoSecretInTheLog(const std::vector<std::string>& names, std::string_view reader) {
    for (const std::string& line : Lines()) Fuzz::Require(!ShowsTheSecret(line, names), reader, line);
    Lines().clear();
}

// The file as the reader gets it, parsed as a file of secrets is; a refused one says where
// without quoting it.
std::optional<Engine::Json> ParseSecretFile(std::string_view text) {
    std::string error;
    std::optional<Engine::Json> json = Engine::ParseJson(text, &error, Engine::JsonText::Secret);
    if (!json) {
        Fuzz::Require(error.rfind("line ", 0) == 0 || error == "not valid JSON", "a syntax fault is told by its place",
                      error);
        Fuzz::Require(!ShowsTheSecret(error, {}), "a syntax fault quotes no text of the file", error);
    }
    return json;
}

std::vector<std::string> MemberNames(const Engine::Json& json) {
    std::vector<std::string> names;
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) names.push_back(name);
    }
    return names;
}

void ReadAdKeys(std::string_view text) {
    const std::optional<Engine::Json> json = ParseSecretFile(text);
    if (!json) return;
    const Ostrel::HyperCasual::AdKeyValues values = Ostrel::HyperCasual::ReadAdKeyValues(*json, "AdKeys.json");
    RequireNoSecretInTheLog(MemberNames(*json), "the ad keys' messages show no key");
    const auto check = [&](const char* name, const std::string& value, std::size_t length) {
        if (value.empty()) return;
        Fuzz::Require(value.size() == length, "an ad key read has its identifier's length", name);
        Fuzz::Require(json->contains(name) && (*json)[name] == value, "an ad key read is the file's", name);
    };
    check("MaxSdkKey", values.maxSdkKey, 86);
    check("MaxBannerAdUnitId", values.maxBannerAdUnitId, 16);
    check("MaxInterstitialAdUnitId", values.maxInterstitialAdUnitId, 16);
    check("MaxRewardedAdUnitId", values.maxRewardedAdUnitId, 16);
    check("AdjustAppToken", values.adjustAppToken, 12);
    check("AdjustLevelStartEventToken", values.adjustLevelStartEventToken, 6);
    check("AdjustSessionStartEventToken", values.adjustSessionStartEventToken, 6);
}

void ReadDebugSettings(std::string_view text) {
    const std::optional<Engine::Json> json = ParseSecretFile(text);
    if (!json) return;
    const std::string code = Ostrel::HyperCasual::DebugSettings::Read(*json, "Debug.json").hiddenCommandPassword;
    RequireNoSecretInTheLog(MemberNames(*json), "the debug settings' messages show no pass code");
    Fuzz::Require(code.size() <= Ostrel::HyperCasual::DebugSettings::MaxPasswordLength, "a pass code read is short");
    for (const char c : code) Fuzz::Require(c >= '1' && c <= '9', "a pass code read is of the digits 1 to 9", code);
}

void ReadProductInfo(std::string_view text) {
    const std::optional<Engine::Json> json = Engine::ParseJson(text);
    if (!json) return;
    const Ostrel::HyperCasual::ProductInfo info = Ostrel::HyperCasual::ProductInfo::FromJson(*json);
    Lines().clear();
    Fuzz::Require(info.privacyPolicyUrl.empty() || Ostrel::HyperCasual::IsWebAddress(info.privacyPolicyUrl),
                  "a privacy policy kept is a web address", info.privacyPolicyUrl);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    static const Engine::Subscription listening =
        Engine::Log::MessageReceived().Subscribe([](const Engine::LogEntry& entry) { Lines().push_back(entry.text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (const char c : Fuzz::AsText(data, size)) {
        if (c == '~') {
            text += Secret;
        } else {
            text += c;
        }
    }
    Lines().clear();
    ReadAdKeys(text);
    ReadDebugSettings(text);
    ReadProductInfo(text);
    return 0;
}
