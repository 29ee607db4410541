/*
 * Turns the product's JSON asset into a ProductInfo whose fields are either usable or still at
 * their defaults. Load reads the asset and hands the parsed value to FromJson, which checks it
 * field by field, so one bad field does not cost the others. Problems go only to the log: the
 * caller gets no failure flag and has to treat an empty string as not configured. The privacy
 * address also has to pass IsWebAddress, the same test OpenInSystemBrowser applies before it opens
 * anything.
 */
#include "Framework/UI/ProductInfo.h"

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"

namespace Ostrel::HyperCasual {

namespace {

constexpr std::size_t MaxFileBytes = 64 * 1024;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Letters are compared without case: "HTTPS://" is a web address too.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Writes to out only when the key holds a string, so after a missing or mistyped field the
// caller's value stands. An empty string in the file is accepted without a log line.
void ReadText(const Engine::Json& json, const char* key, std::string_view source, std::string& out) {
    const auto found = json.find(key);
    if (found == json.end()) {
        Engine::Log::Error(fmt::format("{}: {}: is missing; it is not configured", source, key));
        return;
    }
    if (!found->is_string()) {
        Engine::Log::Error(fmt::format("{}: {}: must be text; it is not configured", source, key));
        return;
    }
    out = found->get<std::string>();
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    if (url.empty() || url.size() > ProductInfo::MaxUrlLength) return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be refused as
        // control characters; the cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;  // spaces and control characters
    }
    const std::string lower = Lowercase(url.substr(0, 8));
    std::string_view rest;
    if (StartsWith(lower, "https://")) {
        rest = url.substr(8);
    } else if (StartsWith(lower, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host comes first: not empty, and not a path, query or fragment.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

ProductInfo ProductInfo::FromJson(const Engine::Json& json, std::string_view source) {
    ProductInfo info;
    if (!json.is_object()) {
        Engine::Log::Error(fmt::format("{}: the file must hold an object (a {{ }} record); the product's name, "
                                       "version and privacy policy are not configured",
                                       source));
        return info;
    }
    ReadText(json, "productName", source, info.productName);
    ReadText(json, "version", source, info.version);
    std::string url;
    ReadText(json, "privacyPolicyUrl", source, url);
    // An empty url is skipped here because ReadText has already logged a missing or mistyped one.
    if (!url.empty() && !IsWebAddress(url)) {
        Engine::Log::Error(fmt::format("{}: privacyPolicyUrl: must be an http:// or https:// address of at most {} "
                                       "characters without spaces; it is not configured",
                                       source, MaxUrlLength));
        url.clear();
    }
    info.privacyPolicyUrl = std::move(url);
    // Unlike the text fields, an absent economy is not an error, so only a wrong type is logged.
    if (const auto economy = json.find("economy"); economy != json.end()) {
        if (economy->is_boolean()) {
            info.economy = economy->get<bool>();
        } else {
            Engine::Log::Error(fmt::format("{}: economy: must be true or false; the economy stays off", source));
        }
    }
    return info;
}

ProductInfo ProductInfo::Load(const Engine::Assets& assets) {
    const std::optional<Engine::Json> json = assets.LoadJson(AssetPath, MaxFileBytes);
    if (!json) {
        Engine::Log::Error("Product/Product.json cannot be read; the product's name, version and privacy policy are "
                           "not configured");
        return {};
    }
    return FromJson(*json);
}

}  // namespace Ostrel::HyperCasual
