#pragma once

#include <string_view>

namespace Ostrel::HyperCasual {

// The languages the framework's own messages come in; everything else reads English.
enum class SystemLanguage { Other, Japanese, ChineseSimplified, ChineseTraditional };

// The language of a locale name as the platform gives it: "ja", "ja_JP.UTF-8", "zh-Hans",
// "zh_CN", "zh_TW" and so on. Plain "zh", and Chinese of mainland China and Singapore, is
// simplified; Taiwan, Hong Kong, Macau and "Hant" are traditional.
SystemLanguage LanguageOfLocale(std::string_view locale);

// The user's first preferred language, from the platform (SDL's preferred locales: on Linux
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
SystemLanguage DeviceLanguage();

}  // namespace Ostrel::HyperCasual
