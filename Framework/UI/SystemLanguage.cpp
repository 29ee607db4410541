/*
 * Maps the platform's locale names to the few languages the framework has messages for.
 * DeviceLanguage looks only at the first preferred locale and falls back to Other when there is
 * none.
 */
#include "Framework/UI/SystemLanguage.h"

#include <SDL.h>

#include <string>

namespace Ostrel::HyperCasual {

namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Makes "zh-Hant" and "zh_Hant" alike, so one separator is enough below.
        if (c == '-') c = '_';
    }
    return lower;
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "zh_Hant_TW.UTF-8@variant": the language, then script and country parts, then the rest.
    std::string name = Lowercase(locale.substr(0, locale.find_first_of(".@")));
    const std::string language = name.substr(0, name.find('_'));
    if (language == "ja") return SystemLanguage::Japanese;
    if (language != "zh") return SystemLanguage::Other;
    // The closing underscore lets a last part match as a whole: "zh_tw" becomes "zh_tw_", which
    // contains "_tw_".
    name += '_';
    for (const char* traditional : {"_hant_", "_tw_", "_hk_", "_mo_"}) {
        if (name.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
}

SystemLanguage DeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::Other;
    SystemLanguage language = SystemLanguage::Other;
    if (locales[0].language) {
        std::string locale = locales[0].language;
        if (locales[0].country) locale += std::string("_") + locales[0].country;
        language = LanguageOfLocale(locale);
    }
    // The list belongs to the caller and is freed only after its strings have been copied into
    // `locale`.
    SDL_free(locales);
    return language;
}

}  // namespace Ostrel::HyperCasual
