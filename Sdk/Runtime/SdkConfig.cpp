/*
 * Turns the SDK's JSON settings into an SdkConfig, refusing the whole file on the first fault, and
 * turns a config back into JSON. The loaders fetch the text, ReadText parses it, and ReadSdkConfig
 * hands the result to Read, which walks it with nested Section objects. All sections of one read
 * share a single error string, and they look for unknown fields as they are destroyed, so their
 * scopes are part of the logic. Read and ToJson must name the same fields, because
 * ValidateSdkConfig checks a config by sending ToJson's output through Read.
 */
#include "Sdk/Runtime/SdkConfig.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Storage/Assets.h"
#include "Engine/Storage/FileIO.h"

namespace Sdk {

namespace {

using Engine::Json;

constexpr double MaxDelay = 3600.0;   // seconds; anything longer is a typo, not a slow network
constexpr double MaxRevenue = 100.0;  // USD for one impression
// 1,048,576 bytes; both loaders pass it to their file read as the limit.
constexpr std::size_t MaxFileBytes = 1 << 20;

// Pairs an enum value with its spelling in the file, for Section::Choice.
template <class Enum>
struct EnumName {
    std::string_view name;
    Enum value;
};

// The spellings here and in ConsentAnswers have to equal what Ads::Name gives, since ToJson writes
// that and Read must accept it again.
constexpr std::array<EnumName<Ads::ConsentDialogState>, 3> ConsentStates{{
    {"Unknown", Ads::ConsentDialogState::Unknown},
    {"Applies", Ads::ConsentDialogState::Applies},
    {"DoesNotApply", Ads::ConsentDialogState::DoesNotApply},
}};

constexpr std::array<EnumName<Ads::ConsentAnswer>, 2> ConsentAnswers{{
    {"Accept", Ads::ConsentAnswer::Accept},
    {"Refuse", Ads::ConsentAnswer::Refuse},
}};

// Only the values are listed; Read takes their spellings from Analytics::Name. A status left out
// of this list is refused when read, even if ToJson can write it.
constexpr std::array<Analytics::DependencyStatus, 8> Statuses{
    Analytics::DependencyStatus::Available,
    Analytics::DependencyStatus::UnavailableDisabled,
    Analytics::DependencyStatus::UnavailableInvalid,
    Analytics::DependencyStatus::UnavailableMissing,
    Analytics::DependencyStatus::UnavailablePermission,
    Analytics::DependencyStatus::UnavailableUpdating,
    Analytics::DependencyStatus::UnavailableUpdaterequired,
    Analytics::DependencyStatus::UnavailableOther,
};

// One object of the config file. Each read names its key; a member that no read names is a
// fault when the section closes, so a misspelt field never passes for a default silently.
// The first fault wins: later ones are often echoes of it.
class Section {
public:
    // A null node stands for an object the file leaves out: the reads still run, find nothing and
    // leave the defaults alone.
    Section(std::string& error, const Json* node, std::string path)
        : _error(error), _node(node), _path(std::move(path)) {
        if (_node && !_node->is_object()) {
            Fail(_path.empty() ? "the file must hold an object (a { } record)" : "must be an object (a { } record)");
            // Dropping the node after the fault makes the later reads and the closing check skip
            // it, as for an absent object.
            _node = nullptr;
        }
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    // Runs the unknown-field check, so it must come after the section's last read; a read added
    // later than that would have its key reported as unknown. A misspelt "fillrate" in the banner
    // settings gives "ads.banner.fillrate: is not a known field".
    ~Section() {
        if (!_node) return;
        for (const auto& [key, value] : _node->items()) {
            if (!IsKnown(key)) {
                FailKey(key, "is not a known field");
                break;
            }
        }
    }

    // The section cannot be copied, so it is built directly in the caller's variable or parameter
    // and its closing check runs once. The key counts as known in the parent even when the file
    // lacks it.
    Section Child(std::string_view key) { return Section(_error, Find(key), PathOf(key)); }

    // An absent key or a fault leaves `out` as it was. The bounds are inclusive.
    void Number(std::string_view key, double min, double max, double& out) {
        const Json* value = Find(key);
        if (!value) return;
        // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
        // refused. A config checked by ValidateSdkConfig comes from memory and could hold one.
        if (!value->is_number() || !(value->get<double>() >= min && value->get<double>() <= max)) {
            FailKey(key, fmt::format("must be a number from {:g} to {:g}", min, max));
            return;
        }
        out = value->get<double>();
    }

    // Tells three cases apart: an absent key keeps the current value, null clears it, and a number
    // replaces it.
    void OptionalNumber(std::string_view key, double min, double max, std::optional<double>& out) {
        const Json* value = Find(key);
        if (!value) return;
        if (value->is_null()) {
            out.reset();
            return;
        }
        double number = 0.0;
        Number(key, min, max, number);
        // Number reports failure only through the shared error, so that is what is tested. After
        // an earlier fault elsewhere a good number is not stored either, which does no harm
        // because Read then discards the config.
        if (_error.empty()) out = number;
    }

    // Accepts a float without a fraction as well: 3 and 3.0 both give 3, while 3.5 is a fault.
    template <class Integer>
    void Whole(std::string_view key, std::int64_t min, std::int64_t max, Integer& out) {
        const Json* value = Find(key);
        if (!value) return;
        const bool whole = value->is_number_integer() ||
                           (value->is_number_float() && value->get<double>() == std::trunc(value->get<double>()));
        // The range is compared as double. The bounds passed in this file fit in 32 bits, or 33
        // with a sign, and a double holds those exactly.
        const double number = value->is_number() ? value->get<double>() : 0.0;
        if (!whole || !(number >= static_cast<double>(min) && number <= static_cast<double>(max))) {
            FailKey(key, fmt::format("must be a whole number from {} to {}", min, max));
            return;
        }
        // The conversion comes after the range check, so a huge unsigned number has been refused
        // before it could wrap to a negative one.
        out = static_cast<Integer>(value->is_number_unsigned() ? static_cast<std::int64_t>(value->get<std::uint64_t>())
                                                               : value->get<std::int64_t>());
    }

    void Bool(std::string_view key, bool& out) {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_boolean()) {
            FailKey(key, "must be true or false");
            return;
        }
        out = value->get<bool>();
    }

    void Text(std::string_view key, std::string& out) {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_string()) {
            FailKey(key, "must be text");
            return;
        }
        out = value->get<std::string>();
    }

    // The match is exact, including upper and lower case. A value that is not text falls through
    // to the same message, which lists the choices, such as: must be one of "Accept", "Refuse".
    template <class Enum, std::size_t Count>
    void Choice(std::string_view key, const std::array<EnumName<Enum>, Count>& names, Enum& out) {
        const Json* value = Find(key);
        if (!value) return;
        if (value->is_string()) {
            for (const EnumName<Enum>& entry : names) {
                if (value->get<std::string>() == entry.name) {
                    out = entry.value;
                    return;
                }
            }
        }
        std::string list;
        for (const EnumName<Enum>& entry : names)
            list += (list.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
        FailKey(key, "must be one of " + list);
    }

    // Public so that a reader function can report a rule that spans several fields, as ReadFormat
    // does for the revenue range.
    void FailKey(std::string_view key, std::string_view reason) {
        if (_error.empty()) _error = fmt::format("{}: {}", PathOf(key), reason);
    }

private:
    // Every read, Child included, goes through here, which is how the closing check learns the
    // known keys. The key is noted before the lookup, so it counts whether or not the file has it.
    // The pointer returned points into the JSON being read and is valid only as long as that is.
    const Json* Find(std::string_view key) {
        _known.emplace_back(key);
        if (!_node) return nullptr;
        const auto found = _node->find(key);
        return found == _node->end() ? nullptr : &*found;
    }
    bool IsKnown(std::string_view key) const {
        for (const std::string& known : _known) {
            if (known == key) return true;
        }
        return false;
    }
    // The root's path is empty, so its keys stand alone, as in "seed"; deeper ones are joined with
    // dots, as in "ads.banner.fillRate".
    std::string PathOf(std::string_view key) const {
        return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
    }
    // For a fault of the section as a whole; at the root there is no path to put in front.
    void Fail(std::string_view reason) {
        if (_error.empty()) _error = _path.empty() ? std::string(reason) : fmt::format("{}: {}", _path, reason);
    }

    // Owned by the caller of Read and written to even by the destructor, so it must outlive the
    // sections.
    std::string& _error;
    const Json* _node;
    std::string _path;
    std::vector<std::string> _known;
};

// The section is taken by value, so it closes, and reports unknown fields, when this call is over.
void ReadFormat(Section section, AdFormatConfig& format, bool fullScreen) {
    section.Number("fillRate", 0.0, 1.0, format.fillRate);
    section.Number("loadLatency", 0.0, MaxDelay, format.loadLatency);
    section.Whole("loadErrorCode", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                  format.loadErrorCode);
    section.Number("revenueMin", 0.0, MaxRevenue, format.revenueMin);
    section.Number("revenueMax", 0.0, MaxRevenue, format.revenueMax);
    // Checked after both reads, on the resulting values. A file that sets only revenueMin, above
    // the default maximum, is therefore faulted under revenueMax, although it never mentions that
    // field.
    if (format.revenueMax < format.revenueMin) section.FailKey("revenueMax", "must be at least revenueMin");
    // Read only for full-screen formats, so a "length" in the banner settings is an unknown field.
    // FormatJson makes the same distinction when writing.
    if (fullScreen) section.Number("length", 0.0, MaxDelay, format.length);
}

// Has to read each key that Attribution::ToJson writes; one missing here would make
// ValidateSdkConfig refuse the config as holding an unknown field.
void ReadReport(Section section, Attribution::AttributionReport& report) {
    section.Text("adid", report.adid);
    section.Text("network", report.network);
    section.Text("adgroup", report.adgroup);
    section.Text("campaign", report.campaign);
    section.Text("creative", report.creative);
    section.Text("clickLabel", report.clickLabel);
    section.Text("trackerName", report.trackerName);
    section.Text("trackerToken", report.trackerToken);
    section.Text("costType", report.costType);
    // The one optional field: null in the file means that no cost is known, which differs from a
    // cost of 0.
    section.OptionalNumber("costAmount", 0.0, 1e9, report.costAmount);
    section.Text("costCurrency", report.costCurrency);
    section.Text("fbInstallReferrer", report.fbInstallReferrer);
}

// Reads the whole config; the fault, if any, is "path: reason".
std::optional<SdkConfig> Read(const Json& json, std::string& error) {
    // Starts from the defaults, so a file needs to name only what it changes, and an empty object
    // is a valid config.
    SdkConfig config;
    {
        // This block exists for its closing brace: the root must be destroyed, and its unknown
        // fields reported, before the error is tested below.
        Section root(error, &json, "");
        root.Whole("seed", 0, std::numeric_limits<std::uint32_t>::max(), config.seed);
        {
            Section ads = root.Child("ads");
            AdsConfig& a = config.ads;
            ads.Number("initializationDelay", 0.0, MaxDelay, a.initializationDelay);
            ads.Text("countryCode", a.countryCode);
            ads.Bool("hasUserConsent", a.hasUserConsent);
            ads.Choice("consentDialogState", ConsentStates, a.consentDialogState);
            ads.Text("networkName", a.networkName);
            ads.Number("displayDelay", 0.0, MaxDelay, a.displayDelay);
            ads.Number("hideDelay", 0.0, MaxDelay, a.hideDelay);
            ads.Number("revenueDelay", 0.0, MaxDelay, a.revenueDelay);
            // Unlike the delays around it, this interval may not be 0; it is at least one second.
            ads.Number("bannerRefreshInterval", 1.0, MaxDelay, a.bannerRefreshInterval);
            ads.Number("viewerCloseTime", 0.0, MaxDelay, a.viewerCloseTime);
            ads.Choice("viewerConsent", ConsentAnswers, a.viewerConsent);
            ads.Bool("rewardWhenWatched", a.rewardWhenWatched);
            ads.Text("rewardLabel", a.rewardLabel);
            ads.Whole("rewardAmount", 0, 1'000'000, a.rewardAmount);
            ReadFormat(ads.Child("banner"), a.banner, false);
            ReadFormat(ads.Child("interstitial"), a.interstitial, true);
            ReadFormat(ads.Child("rewarded"), a.rewarded, true);
        }
        {
            Section analytics = root.Child("analytics");
            analytics.Number("dependencyCheckDelay", 0.0, MaxDelay, config.analytics.dependencyCheckDelay);
            // Built here so that the accepted spellings are the very ones ToJson writes through
            // Analytics::Name.
            std::array<EnumName<Analytics::DependencyStatus>, Statuses.size()> names{};
            for (std::size_t i = 0; i < Statuses.size(); ++i) names[i] = {Analytics::Name(Statuses[i]), Statuses[i]};
            analytics.Choice("dependencyStatus", names, config.analytics.dependencyStatus);
        }
        {
            Section attribution = root.Child("attribution");
            attribution.Number("reportDelay", 0.0, MaxDelay, config.attribution.reportDelay);
            ReadReport(attribution.Child("report"), config.attribution.report);
        }
        {
            Section device = root.Child("device");
            device.Bool("networkReachable", config.device.networkReachable);
        }
        {
            Section faults = root.Child("faults");
            faults.Bool("adSdkNeverInitializes", config.faults.adSdkNeverInitializes);
            faults.Bool("fullScreenAdNeverReportsClose", config.faults.fullScreenAdNeverReportsClose);
            faults.Bool("analyticsThrows", config.faults.analyticsThrows);
            faults.Bool("noCountryCode", config.faults.noCountryCode);
        }
    }  // the sections close here and report unknown fields
    // A fault does not stop the reading, so the config may be partly filled by now; it is dropped
    // as a whole.
    if (!error.empty()) return std::nullopt;
    return config;
}

// Writes the fields ReadFormat reads, with "length" only where that accepts it.
Json FormatJson(const AdFormatConfig& format, bool fullScreen) {
    Json json{{"fillRate", format.fillRate},
              {"loadLatency", format.loadLatency},
              {"loadErrorCode", format.loadErrorCode},
              {"revenueMin", format.revenueMin},
              {"revenueMax", format.revenueMax}};
    if (fullScreen) json["length"] = format.length;
    return json;
}

// Parse faults and field faults both come out with the file name in front, such as "Sdk/sdk.json:
// ads.countryCode: must be text". `error` may be null.
std::optional<SdkConfig> ReadText(std::string_view text, std::string_view fileName, std::string* error) {
    std::string parseError;
    const std::optional<Json> json = Engine::ParseJson(text, &parseError);
    if (!json) {
        if (error) *error = fmt::format("{}: {}", fileName, parseError);
        return std::nullopt;
    }
    return ReadSdkConfig(*json, error, fileName);
}

}  // namespace

// Returns nothing for a valid config and the fault otherwise, without a file name, as there is no
// file. It applies to configs built or changed in code the same limits as to those read from a
// file.
std::optional<std::string> ValidateSdkConfig(const SdkConfig& config) {
    std::string error;
    if (Read(ToJson(config), error)) return std::nullopt;
    return error;
}

std::optional<SdkConfig> ReadSdkConfig(const Engine::Json& json, std::string* error, std::string_view fileName) {
    // A fresh string rather than the caller's: Read takes a non-empty one as a fault, so old text
    // left in `*error` would make a good file fail. On success the caller's string is not touched.
    std::string fault;
    std::optional<SdkConfig> config = Read(json, fault);
    if (!config && error) *error = fmt::format("{}: {}", fileName, fault);
    return config;
}

std::optional<SdkConfig> LoadSdkConfig(const Engine::Assets& assets, std::string* error) {
    // The asset is asked for without its extension, while the messages name it as Sdk/sdk.json.
    const std::optional<std::string> text = assets.LoadText("Sdk/sdk", MaxFileBytes);
    if (!text) {
        if (error) {
            *error = fmt::format("Sdk/sdk.json: cannot be read from the assets folder '{}'",
                                 assets.Root().string());
        }
        return std::nullopt;
    }
    return ReadText(*text, "Sdk/sdk.json", error);
}

std::optional<SdkConfig> LoadSdkConfigFile(const std::filesystem::path& path, std::string* error) {
    const std::string fileName = path.string();
    std::error_code code;
    // Tested separately so that a wrong path gets its own message instead of the general one for a
    // failed read. The overload with an error code reports trouble by returning false rather than
    // throwing.
    if (!std::filesystem::is_regular_file(path, code)) {
        if (error) *error = fmt::format("{}: is missing or not a file", fileName);
        return std::nullopt;
    }
    const std::optional<std::string> text = Engine::ReadTextFile(path, MaxFileBytes);
    if (!text) {
        if (error) *error = fmt::format("{}: cannot be read (or is larger than {} bytes)", fileName, MaxFileBytes);
        return std::nullopt;
    }
    return ReadText(*text, fileName, error);
}

// Writes every field, defaults included, under the keys and nesting that Read expects. A field
// added to only one of the two breaks the pair: written but not read, it fails validation as
// unknown; read but not written, its limits go unchecked by ValidateSdkConfig.
Engine::Json ToJson(const SdkConfig& config) {
    const AdsConfig& a = config.ads;
    return Json{
        {"seed", config.seed},
        {"ads",
         {{"initializationDelay", a.initializationDelay},
          {"countryCode", a.countryCode},
          {"hasUserConsent", a.hasUserConsent},
          {"consentDialogState", Ads::Name(a.consentDialogState)},
          {"networkName", a.networkName},
          {"displayDelay", a.displayDelay},
          {"hideDelay", a.hideDelay},
          {"revenueDelay", a.revenueDelay},
          {"bannerRefreshInterval", a.bannerRefreshInterval},
          {"viewerCloseTime", a.viewerCloseTime},
          {"viewerConsent", Ads::Name(a.viewerConsent)},
          {"rewardWhenWatched", a.rewardWhenWatched},
          {"rewardLabel", a.rewardLabel},
          {"rewardAmount", a.rewardAmount},
          {"banner", FormatJson(a.banner, false)},
          {"interstitial", FormatJson(a.interstitial, true)},
          {"rewarded", FormatJson(a.rewarded, true)}}},
        {"analytics",
         {{"dependencyCheckDelay", config.analytics.dependencyCheckDelay},
          {"dependencyStatus", Analytics::Name(config.analytics.dependencyStatus)}}},
        {"attribution",
         {{"reportDelay", config.attribution.reportDelay}, {"report", Attribution::ToJson(config.attribution.report)}}},
        {"device", {{"networkReachable", config.device.networkReachable}}},
        {"faults",
         {{"adSdkNeverInitializes", config.faults.adSdkNeverInitializes},
          {"fullScreenAdNeverReportsClose", config.faults.fullScreenAdNeverReportsClose},
          {"analyticsThrows", config.faults.analyticsThrows},
          {"noCountryCode", config.faults.noCountryCode}}},
    };
}

}  // namespace Sdk
