/*
 * Checks how product data is read from JSON and which addresses may be opened in a browser. The
 * loader takes each field on its own: one that cannot be used is logged and left at its empty or
 * false default, while the others keep their values. Most tests walk a table of small JSON texts
 * or addresses and compare the result, along with the number of logged errors. The same address
 * rule guards both the loaded privacy link and the call that opens the system browser.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/UI/ProductInfo.h"
#include "Framework/UI/SystemBrowser.h"
#include "tests/Support/LogCapture.h"

namespace {

using Engine::LogType;
using Ostrel::HyperCasual::IsWebAddress;
using Ostrel::HyperCasual::ProductInfo;

TEST(ProductInfoTest, TheShippedFileNamesTheGameItsVersionAndAWebAddress) {
    Testing::LogCapture log;
    // Reads the real asset, so a mistake in the shipped data fails here. The version only has to
    // be present, which lets it change without touching this test.
    const ProductInfo info = ProductInfo::Load(Engine::Assets());
    EXPECT_EQ(info.productName, "brackwall");
    EXPECT_FALSE(info.version.empty());
    EXPECT_TRUE(IsWebAddress(info.privacyPolicyUrl)) << info.privacyPolicyUrl;
    EXPECT_FALSE(info.economy) << "the game ships with the economy off";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(ProductInfoTest, TheEconomyIsOnOnlyWhenTheFileSaysTrue) {
    struct Case {
        const char* json;
        bool economy;
        const char* error;  // a fragment of the one error, or "" for none
    };
    // Leaving economy out is allowed and logs nothing, unlike the text fields, whose absence is an
    // error. The text "yes" is not taken for true: the flag stays off and one error is logged.
    for (const Case& c : {
             Case{R"({"productName": "G", "version": "1", "privacyPolicyUrl": "https://e.com", "economy": true})", true, ""},
             Case{R"({"productName": "G", "version": "1", "privacyPolicyUrl": "https://e.com", "economy": false})", false, ""},
             Case{R"({"productName": "G", "version": "1", "privacyPolicyUrl": "https://e.com"})", false, ""},
             Case{R"({"productName": "G", "version": "1", "privacyPolicyUrl": "https://e.com", "economy": "yes"})", false,
                  "economy: must be true or false"},
         }) {
        Testing::LogCapture log;
        // The parse result is dereferenced at once, so each JSON text added to the table must be
        // well formed, even when its content is meant to be refused.
        EXPECT_EQ(ProductInfo::FromJson(*Engine::ParseJson(c.json)).economy, c.economy) << c.json;
        EXPECT_EQ(log.Count(LogType::Error), std::string(c.error).empty() ? 0 : 1) << c.json;
    }
}

TEST(ProductInfoTest, AFieldThatCannotBeUsedIsLoggedAndLeftOut) {
    struct Case {
        const char* json;
        const char* name;
        const char* version;
        const char* url;
        const char* error;  // a fragment of the one error, or "" for none
    };
    // Each case breaks at most one thing. A productName of 7 gives an empty name and one error,
    // yet version and address survive. The number 1.5 is not turned into the text "1.5". An array
    // at the top gives a single error for the whole, not one for each field.
    for (const Case& c : {
             Case{R"({"productName": "Game", "version": "1.0", "privacyPolicyUrl": "https://example.com/p"})", "Game",
                  "1.0", "https://example.com/p", ""},
             Case{R"({"version": "1.0", "privacyPolicyUrl": "https://example.com/p"})", "", "1.0",
                  "https://example.com/p", "productName: is missing"},
             Case{R"({"productName": 7, "version": "1.0", "privacyPolicyUrl": "https://example.com/p"})", "", "1.0",
                  "https://example.com/p", "productName: must be text"},
             Case{R"({"productName": "Game", "privacyPolicyUrl": "https://example.com/p"})", "Game", "",
                  "https://example.com/p", "version: is missing"},
             Case{R"({"productName": "Game", "version": 1.5, "privacyPolicyUrl": "https://example.com/p"})", "Game", "",
                  "https://example.com/p", "version: must be text"},
             Case{R"({"productName": "Game", "version": "1.0", "privacyPolicyUrl": "file:///etc/passwd"})", "Game",
                  "1.0", "", "privacyPolicyUrl: must be an http:// or https:// address"},
             Case{R"({"productName": "Game", "version": "1.0", "privacyPolicyUrl": "https://example.com/a b"})", "Game",
                  "1.0", "", "privacyPolicyUrl"},
             Case{R"(["Game"])", "", "", "", "must hold an object"},
         }) {
        Testing::LogCapture log;
        const ProductInfo info = ProductInfo::FromJson(*Engine::ParseJson(c.json));
        EXPECT_EQ(info.productName, c.name) << c.json;
        EXPECT_EQ(info.version, c.version) << c.json;
        EXPECT_EQ(info.privacyPolicyUrl, c.url) << c.json;
        if (std::string(c.error).empty()) {
            EXPECT_EQ(log.Count(LogType::Error), 0) << c.json;
        } else {
            // Counts only errors that contain the fragment, so the message has to name the field
            // or the reason it was refused.
            EXPECT_EQ(log.Count(LogType::Error, {c.error}), 1) << c.json;
        }
    }
}

TEST(ProductInfoTest, OnlyPlainWebAddressesAreWebAddresses) {
    // The scheme may be written in capitals, and a query and a fragment are allowed.
    for (const char* url : {"https://example.com", "http://example.com/privacy?lang=en#top", "HTTPS://Example.com/"}) {
        EXPECT_TRUE(IsWebAddress(url)) << url;
    }
    // The prefix alone is 20 characters, so the address exceeds the limit by 20 whatever
    // MaxUrlLength is set to.
    const std::string tooLong = "https://example.com/" + std::string(ProductInfo::MaxUrlLength, 'a');
    for (const std::string& url : {std::string(""), std::string("example.com"), std::string("https://"),
                                   std::string("https:///etc/passwd"), std::string("javascript:alert(1)"),
                                   std::string("file:///home"), std::string("ftp://example.com"),
                                   std::string("https://example.com/\n--help"), std::string("https://exa mple.com"),
                                   std::string("-https://example.com"), tooLong}) {
        EXPECT_FALSE(IsWebAddress(url)) << url;
    }
}

// Nothing but a web address ever reaches the platform's opener.
TEST(SystemBrowserTest, AnythingButAWebAddressIsRefusedBeforeThePlatformSeesIt) {
    // This calls the real opener, so only addresses that must be refused belong here: an accepted
    // one would go on to the platform. Each refusal returns false and logs one error, which makes
    // two in all.
    Testing::LogCapture log;
    EXPECT_FALSE(Ostrel::HyperCasual::OpenInSystemBrowser("file:///etc/passwd"));
    EXPECT_FALSE(Ostrel::HyperCasual::OpenInSystemBrowser("--version"));
    EXPECT_EQ(log.Count(LogType::Error, {"not a web address"}), 2);
}

}  // namespace
