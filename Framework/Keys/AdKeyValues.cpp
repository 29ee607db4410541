/*
 * Turns a product's JSON configuration into an AdKeyValues and drops whatever does not fit.
 * LoadAdKeyValues gets the document from the assets and passes it to ReadAdKeyValues, which finds
 * each member in one constant table tying its JSON name to a field and a form. A value is stored
 * only once its name, type and form have passed, so a field filled here has its form's length and
 * characters. Faults are logged and their values left out; the caller gets no other sign of them.
 */
#include "Framework/Keys/AdKeyValues.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Sdk/Core/CallRecord.h"

namespace Ostrel::HyperCasual {

namespace {

// The shapes the SDKs give their identifiers.
struct Form {
    std::size_t length;
    bool (*allowed)(char);
    // Completes the log's "expected ..." text; keep it in step with length and allowed by hand.
    const char* description;
};

// Plain ASCII ranges, whatever the locale: a byte of a multi-byte UTF-8 character fails them, even
// where char is signed and the byte negative.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsKeyCharacter(char c) { return IsDigit(c) || IsLower(c) || IsUpper(c) || c == '-' || c == '_'; }
bool IsLowerHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsLowerAlphanumeric(char c) { return IsDigit(c) || IsLower(c); }

constexpr Form SdkKey{86, IsKeyCharacter, "86 letters, digits, '-' or '_'"};
constexpr Form AdUnitId{16, IsLowerHexDigit, "16 lower-case hexadecimal digits"};
constexpr Form AppToken{12, IsLowerAlphanumeric, "12 lower-case letters or digits"};
constexpr Form EventToken{6, IsLowerAlphanumeric, "6 lower-case letters or digits"};

struct Member {
    const char* name;
    std::string AdKeyValues::*field;
    const Form* form;
};

// A new key needs a field in AdKeyValues and a row here, with the array size raised to match. A
// size larger than the rows would leave a null name, which Find must not compare.
constexpr std::array<Member, 16> Members{{
    {"MaxSdkKey", &AdKeyValues::maxSdkKey, &SdkKey},
    {"MaxInterstitialAdUnitId", &AdKeyValues::maxInterstitialAdUnitId, &AdUnitId},
    {"MaxRewardedAdUnitId", &AdKeyValues::maxRewardedAdUnitId, &AdUnitId},
    {"MaxBannerAdUnitId", &AdKeyValues::maxBannerAdUnitId, &AdUnitId},
    {"AdjustAppToken", &AdKeyValues::adjustAppToken, &AppToken},
    {"AdjustEngagementEventToken", &AdKeyValues::adjustEngagementEventToken, &EventToken},
    {"AdjustGenericEventToken", &AdKeyValues::adjustGenericEventToken, &EventToken},
    {"AdjustLevelEndEventToken", &AdKeyValues::adjustLevelEndEventToken, &EventToken},
    {"AdjustLevelLoopEventToken", &AdKeyValues::adjustLevelLoopEventToken, &EventToken},
    {"AdjustLevelStartEventToken", &AdKeyValues::adjustLevelStartEventToken, &EventToken},
    {"AdjustPurchaseEventToken", &AdKeyValues::adjustPurchaseEventToken, &EventToken},
    {"AdjustRewardBulletEventToken", &AdKeyValues::adjustRewardBulletEventToken, &EventToken},
    {"AdjustRewardEnhanceEventToken", &AdKeyValues::adjustRewardEnhanceEventToken, &EventToken},
    {"AdjustRewardMilestoneEventToken", &AdKeyValues::adjustRewardMilestoneEventToken, &EventToken},
    {"AdjustRewardMoneyEventToken", &AdKeyValues::adjustRewardMoneyEventToken, &EventToken},
    {"AdjustSessionStartEventToken", &AdKeyValues::adjustSessionStartEventToken, &EventToken},
}};

// Nothing is trimmed: 16 hexadecimal digits and a trailing space make 17 characters and fail as an
// ad-unit id.
bool Fits(const Form& form, std::string_view value) {
    return value.size() == form.length && std::all_of(value.begin(), value.end(), form.allowed);
}

const Member* Find(std::string_view name) {
    for (const Member& member : Members) {
        if (name == member.name) return &member;
    }
    return nullptr;
}

// Logs its arguments as they come, so a caller that mentions a value must mask it first.
void Fault(std::string_view fileName, std::string_view member, std::string_view what) {
    Engine::Log::Error(fmt::format("{}: {}: {}; ignored", fileName, member, what));
}

}  // namespace

AdKeyValues ReadAdKeyValues(const Engine::Json& json, std::string_view fileName) {
    AdKeyValues values;
    if (!json.is_object()) {
        Engine::Log::Error(
            fmt::format("{}: expected an object of ad keys, found {}; no ad keys are set", fileName, json.type_name()));
        return values;
    }
    for (const auto& [name, value] : json.items()) {
        const Member* member = Find(name);
        if (!member) {
            Fault(fileName, name, "no such ad key");
            continue;
        }
        // A JSON null ends here with an error, unlike an empty string, which is skipped silently
        // below.
        if (!value.is_string()) {
            Fault(fileName, member->name, fmt::format("expected a string, found {}", value.type_name()));
            continue;
        }
        // get_ref throws on another type, so the string check has to come first.
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) continue;  // not configured, as when left out
        if (!Fits(*member->form, text)) {
            Fault(fileName, member->name,
                  fmt::format("expected {}, found {} characters ({})", member->form->description, text.size(),
                              Sdk::MaskIdentifier(text)));
            continue;
        }
        values.*(member->field) = text;
    }
    return values;
}

AdKeyValues LoadAdKeyValues(const Engine::Assets& assets, std::string_view assetPath) {
    // The asset reader has already said what is wrong with a file it could not give, by the
    // fault's place: the file's text is the keys themselves.
    const std::optional<Engine::Json> json =
        assets.LoadJson(assetPath, MaxAdKeysFileBytes, Engine::JsonText::Secret);
    if (!json) {
        Engine::Log::Error(fmt::format("{}: no ad keys are set; ads and attribution stay off", assetPath));
        return {};
    }
    // The assets are asked for the path without its extension; ".json" is added just for the fault
    // messages.
    return ReadAdKeyValues(*json, fmt::format("{}.json", assetPath));
}

}  // namespace Ostrel::HyperCasual
