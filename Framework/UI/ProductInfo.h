#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"

namespace Ostrel::HyperCasual {

// What the framework says about the product: its name (the consent message's "${APP_NAME}"),
// its version (analytics' "version", the debug menu's "app:") and the address of its privacy
// policy; and whether its game is played with the upgrade economy. Read from the asset
// "Product/Product" (Assets/Product/Product.json):
//
//     {"productName": "brackwall", "version": "1.2.0", "privacyPolicyUrl": "https://example.com/privacy",
//      "economy": false}
//
// A missing or malformed file, or a field of the wrong type, is logged and that field stays ""
// (not configured); "economy" may be left out (false). An address is kept only when it is a plain
// web address: "http://" or "https://", a host, at most MaxUrlLength characters, and no spaces or
// control characters; anything else is logged and dropped, so no other kind of link reaches the
// system browser.
struct ProductInfo {
    static constexpr std::string_view AssetPath = "Product/Product";
    static constexpr std::size_t MaxUrlLength = 2048;

    std::string productName;
    std::string privacyPolicyUrl;
    std::string version;
    bool economy = false;

    // The product's file among the assets (Product/Product.json).
    static ProductInfo Load(const Engine::Assets& assets);
    // The fields of an already parsed file; `source` names it in the log lines.
    static ProductInfo FromJson(const Engine::Json& json, std::string_view source = "Product/Product.json");
};

// Whether the text is a web address as ProductInfo keeps them.
bool IsWebAddress(std::string_view url);

}  // namespace Ostrel::HyperCasual
