/*
 * Turns JSON text into render presets and brings preset fields into their ranges. Read parses the
 * text and finds the list; a wrong shape refuses the whole text with one logged error. Otherwise
 * each entry starts from the struct's defaults, a PresetReader overwrites the fields whose JSON
 * has the right type, and Correct then checks the ranges. Wrong types and corrected values gather
 * in one list of faults, logged only once the whole text is accepted.
 */
#include "Engine/Render/RenderPresets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include <fmt/format.h>

#include "Engine/Log/Log.h"
#include "Engine/Storage/Json.h"

namespace Engine::RenderPresets {

namespace {

// Reads one preset's fields, correcting each value that is out of range and saying so in
// `faults`, one line each.
class PresetReader {
public:
    // Keeps references to the entry and to the fault list, so both must outlive the reader; Read
    // makes a new one for each entry.
    PresetReader(const Json& json, std::string where, std::vector<std::string>& faults)
        : _json(json), _where(std::move(where)), _faults(faults) {}

    // A missing key leaves the field alone without a fault; only a value of the wrong type is
    // reported.
    void String(const char* key, std::string& field) {
        const Json* value = Find(key);
        if (!value) return;
        if (value->is_string()) {
            field = value->get<std::string>();
        } else {
            Fault(key, fmt::format("expected a text, found {}", value->type_name()));
        }
    }

    // Whole numbers only; anything else keeps the field's value.
    void Int(const char* key, int& field) {
        const Json* value = Find(key);
        if (!value) return;
        // The type is checked before the fit, so a quoted "2048" is a fault too. The fit has to be
        // checked before get, which would cut 2.5 down to 2 without a word.
        if (value->is_number() && NumberFits<int>(*value)) {
            field = value->get<int>();
        } else {
            Fault(key, fmt::format("expected a whole number, found {}", value->dump()));
        }
    }

    void Float(const char* key, float& field) {
        const Json* value = Find(key);
        if (!value) return;
        // A value written without a decimal point, such as 1, is a number here too. The field's
        // range is not checked here: Correct does that after all fields are read.
        if (value->is_number() && NumberFits<float>(*value)) {
            field = value->get<float>();
        } else {
            Fault(key, fmt::format("expected a number, found {}", value->dump()));
        }
    }

    // Find says nothing about a missing key, so a misspelt one, say "renderscale", would otherwise
    // leave the default in place unnoticed. A field added to Read must be added to its list of
    // known keys as well.
    void UnknownKeys(std::initializer_list<const char*> known) {
        for (const auto& item : _json.items()) {
            const std::string& key = item.key();
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
            if (!isKnown) _faults.push_back(fmt::format("{}.{}: not a known field; ignored", _where, key));
        }
    }

private:
    // Null means the key is absent. A key present with a JSON null is found, and the callers then
    // report it as a wrong type.
    const Json* Find(const char* key) const {
        const auto found = _json.find(key);
        return found == _json.end() ? nullptr : &*found;
    }
    // The words "kept the default" hold because Read hands over fields of a freshly made preset;
    // on one already filled they would be untrue.
    void Fault(const char* key, const std::string& what) {
        _faults.push_back(fmt::format("{}.{}: {}; kept the default", _where, key, what));
    }

    const Json& _json;
    std::string _where;
    std::vector<std::string>& _faults;
};

}  // namespace

// The fields are corrected independently of each other, and the name is left alone. A second call
// on the same preset finds nothing to change and returns an empty list.
std::vector<std::string> Correct(RenderPipelineAsset& asset) {
    std::vector<std::string> faults;
    auto fault = [&](const char* field, const std::string& what) {
        faults.push_back(std::string(field) + ": " + what);
    };

    if (asset.mainLightShadowmapResolution < MinShadowmapResolution ||
        asset.mainLightShadowmapResolution > MaxShadowmapResolution) {
        // The result goes into a local first so that the message can still show the old value: 100
        // becomes 256 and 9000 becomes 4096. A size within the range stays as it is, power of two
        // or not.
        const int corrected = std::clamp(asset.mainLightShadowmapResolution, MinShadowmapResolution,
                                         MaxShadowmapResolution);
        fault("mainLightShadowmapResolution", fmt::format("{} is outside {} to {}; using {}",
                                                          asset.mainLightShadowmapResolution, MinShadowmapResolution,
                                                          MaxShadowmapResolution, corrected));
        asset.mainLightShadowmapResolution = corrected;
    }
    // A wrong count falls to 1, not to the nearest valid one: 8 gives 1, not 4.
    if (asset.msaaSampleCount != 1 && asset.msaaSampleCount != 2 && asset.msaaSampleCount != 4) {
        fault("msaaSampleCount", fmt::format("{} is not 1, 2 or 4; using 1", asset.msaaSampleCount));
        asset.msaaSampleCount = 1;
    }
    if (asset.shadowCascadeCount != 1 && asset.shadowCascadeCount != 2) {
        // Takes the nearer end: 0 gives 1, and 3 gives 2.
        const int corrected = asset.shadowCascadeCount < 1 ? 1 : 2;
        fault("shadowCascadeCount", fmt::format("{} is not 1 or 2; using {}", asset.shadowCascadeCount, corrected));
        asset.shadowCascadeCount = corrected;
    }
    const RenderPipelineAsset defaults;
    // This test must come first: comparisons with NaN are false, so NaN would pass the range check
    // below unnoticed. An infinite distance also takes the default of 64 rather than the maximum
    // of 1000.
    if (!std::isfinite(asset.shadowDistance)) {
        fault("shadowDistance",
              fmt::format("{} is not a number; using {}", asset.shadowDistance, defaults.shadowDistance));
        asset.shadowDistance = defaults.shadowDistance;
    } else if (asset.shadowDistance < MinShadowDistance || asset.shadowDistance > MaxShadowDistance) {
        const float corrected = std::clamp(asset.shadowDistance, MinShadowDistance, MaxShadowDistance);
        fault("shadowDistance", fmt::format("{} is outside {} to {}; using {}", asset.shadowDistance,
                                            MinShadowDistance, MaxShadowDistance, corrected));
        asset.shadowDistance = corrected;
    }
    // The same order as for the distance: NaN and infinity give the default 1, while 0.1 is
    // clamped to 0.25.
    if (!std::isfinite(asset.renderScale)) {
        fault("renderScale", fmt::format("{} is not a number; using {}", asset.renderScale, defaults.renderScale));
        asset.renderScale = defaults.renderScale;
    } else if (asset.renderScale < MinRenderScale || asset.renderScale > MaxRenderScale) {
        const float corrected = std::clamp(asset.renderScale, MinRenderScale, MaxRenderScale);
        fault("renderScale", fmt::format("{} is outside {} to {}; using {}", asset.renderScale, MinRenderScale,
                                         MaxRenderScale, corrected));
        asset.renderScale = corrected;
    }
    return faults;
}

std::optional<std::vector<RenderPipelineAsset>> Read(std::string_view text, std::string_view sourceName) {
    std::string error;
    const std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        Log::Error(fmt::format("{}: not valid JSON: {}; the render presets stay as they were", sourceName, error));
        return std::nullopt;
    }
    // Points into the parsed document, which lives until the function returns. A bare list is used
    // directly; any other non-object, such as a number, falls through to the list check below and
    // is refused there.
    const Json* list = &*json;
    if (json->is_object()) {
        const auto found = json->find("pipelines");
        if (found == json->end()) {
            Log::Error(fmt::format("{}: no \"pipelines\" list; the render presets stay as they were", sourceName));
            return std::nullopt;
        }
        list = &*found;
    }
    if (!list->is_array() || list->empty()) {
        Log::Error(fmt::format("{}: pipelines: expected a list of at least one preset, found {}; the render presets "
                               "stay as they were",
                               sourceName, list->is_array() ? "an empty list" : list->type_name()));
        return std::nullopt;
    }

    if (list->size() > MaxCount) {
        Log::Error(fmt::format("{}: pipelines: {} presets, more than the {} a quality ladder can use; the render "
                               "presets stay as they were",
                               sourceName, list->size(), MaxCount));
        return std::nullopt;
    }

    // Faults wait here until every entry has been read, so a text refused at a later entry logs
    // that one error and not the corrections before it.
    std::vector<RenderPipelineAsset> assets;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = fmt::format("{}: pipelines[{}]", sourceName, i);
        // One bad entry refuses the whole list; leaving it out would shift the indices of the
        // presets after it, and presets are chosen by index.
        if (!entry.is_object()) {
            Log::Error(fmt::format("{}: expected a preset (an object), found {}; the render presets stay as they were",
                                   where, entry.type_name()));
            return std::nullopt;
        }
        RenderPipelineAsset asset;
        // Stands when the entry has no usable name; the count starts at 0, so the second preset is
        // "Pipeline 1".
        asset.name = fmt::format("Pipeline {}", i);
        PresetReader read(entry, where, faults);
        read.String("name", asset.name);
        read.Int("mainLightShadowmapResolution", asset.mainLightShadowmapResolution);
        read.Int("msaaSampleCount", asset.msaaSampleCount);
        read.Int("shadowCascadeCount", asset.shadowCascadeCount);
        read.Float("shadowDistance", asset.shadowDistance);
        read.Float("renderScale", asset.renderScale);
        read.UnknownKeys({"name", "mainLightShadowmapResolution", "msaaSampleCount", "shadowCascadeCount",
                          "shadowDistance", "renderScale"});
        // Runs after the reads, so it sees the final values. Its lines start with the field's
        // name, which makes the full text "<source>: pipelines[0].msaaSampleCount: 3 is not 1, 2
        // or 4; using 1".
        for (const std::string& fault : Correct(asset)) faults.push_back(where + "." + fault);
        assets.push_back(std::move(asset));
    }
    for (const std::string& fault : faults) Log::Error(fault);
    return assets;
}

}  // namespace Engine::RenderPresets
