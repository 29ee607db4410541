/*
 * Holds the world's render presets, which one is active and the back-buffer size, and keeps them
 * usable whatever a settings text or a caller hands in. Construction fills in the built-in presets
 * first and then lets the asset's text replace them. A text goes through parsing, a shape check,
 * field-by-field reading by PresetReader and range correction by Correct, and only a list that
 * passes as a whole takes the place of the old one. Values of the wrong kind or out of range are
 * logged and replaced, while a wrong shape refuses the whole text.
 */
#include "Engine/Render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/World.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/Assets.h"
#include "Engine/Storage/Json.h"

namespace Engine {

namespace {

constexpr const char* AssetPath = "Render/RenderPipelineAssets";

// Tries the bare path, then with .json, then with .txt. The error_code overload keeps a file
// system failure from throwing, so an unreadable place counts as no asset.
bool AssetExists() {
    const std::filesystem::path root = Assets::Root();
    std::error_code error;
    for (const char* extension : {"", ".json", ".txt"}) {
        if (std::filesystem::exists(root / (std::string(AssetPath) + extension), error)) return true;
    }
    return false;
}

// Reads one preset's fields, correcting each value that is out of range and saying so in
// `faults`, one line each.
class PresetReader {
public:
    // Keeps references to the JSON object and the fault list, so both must outlive the reader;
    // only the prefix for messages is its own.
    PresetReader(const Json& json, std::string where, std::vector<std::string>& faults)
        : _json(json), _where(std::move(where)), _faults(faults) {}

    void String(const char* key, std::string& field) {
        const Json* value = Find(key);
        // A missing key is no fault: the field keeps what the caller put there, with nothing
        // logged.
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
        // The kind and the fit are checked before get, so a value int cannot hold ends in a fault
        // line rather than in a converted number.
        if (value->is_number() && NumberFits<int>(*value)) {
            field = value->get<int>();
        } else {
            Fault(key, fmt::format("expected a whole number, found {}", value->dump()));
        }
    }

    void Float(const char* key, float& field) {
        const Json* value = Find(key);
        if (!value) return;
        if (value->is_number() && NumberFits<float>(*value)) {
            field = value->get<float>();
        } else {
            Fault(key, fmt::format("expected a number, found {}", value->dump()));
        }
    }

    // Catches misspelt keys, which would otherwise look just like fields left out. The comparison
    // is by text, since key is a string and not a pointer.
    void UnknownKeys(std::initializer_list<const char*> known) {
        for (const auto& [key, value] : _json.items()) {
            const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
            if (!isKnown) _faults.push_back(fmt::format("{}.{}: not a known field; ignored", _where, key));
        }
    }

private:
    // The pointer leads into the JSON object and lasts as long as it does. A key whose value is
    // null is still found, so it is reported as the wrong kind and not treated as missing.
    const Json* Find(const char* key) const {
        const auto found = _json.find(key);
        return found == _json.end() ? nullptr : &*found;
    }
    void Fault(const char* key, const std::string& what) {
        _faults.push_back(fmt::format("{}.{}: {}; kept the default", _where, key, what));
    }

    const Json& _json;
    std::string _where;
    std::vector<std::string>& _faults;
};

}  // namespace

RenderQuality::RenderQuality(World& /*world*/) {
    // The built-in presets go in before anything can fail, so a text that cannot be loaded or is
    // refused still leaves three presets to choose from.
    _assets = DefaultAssets();
    if (!AssetExists()) {
        Log::Message(fmt::format("RenderQuality: no asset '{}'; using the built-in presets Low, Medium and High",
                                 AssetPath));
        return;
    }
    if (const auto text = Assets::LoadText(AssetPath)) LoadAssetsFromText(*text, AssetPath);
}

RenderQuality& RenderQuality::Of(World& world) { return world.System<RenderQuality>(); }

// The index is checked again here because Assets() hands out the list itself, which a caller may
// shorten. The pointer leads into that list, so replacing or resizing the list makes it stale;
// fetch it anew rather than keeping it.
RenderPipelineAsset* RenderQuality::ActivePipeline() {
    if (_active < 0 || _active >= static_cast<int>(_assets.size())) return nullptr;
    return &_assets[static_cast<std::size_t>(_active)];
}

void RenderQuality::SetActivePipeline(int index) {
    // With three presets, -1 to 2 are taken and 3 is refused.
    if (index < -1 || index >= static_cast<int>(_assets.size())) {
        Log::Warning(fmt::format("RenderQuality: there is no render pipeline {} (there are {}); the active one stays",
                                 index, _assets.size()));
        return;
    }
    _active = index;
}

void RenderQuality::SetBackBufferResolution(int width, int height, bool fullScreen) {
    // Both sides must be zero to mean the window's size; 0x720 has one side below a pixel and is
    // refused. A refusal leaves the full-screen flag unchanged too.
    const bool windowSize = width == 0 && height == 0;
    if (!windowSize && (width < 1 || height < 1 || width > MaxBackBufferSide || height > MaxBackBufferSide)) {
        Log::Warning(fmt::format("RenderQuality: back-buffer resolution {}x{} refused (each side 1 to {}, or 0x0 "
                                 "for the window's own); it stays {}x{}",
                                 width, height, MaxBackBufferSide, _backBuffer.x, _backBuffer.y));
        return;
    }
    _backBuffer = {width, height};
    _fullScreen = fullScreen;
}

// Each fault is worded before its field is overwritten, so the line can show the old value beside
// the new. A sound preset gives an empty list and is not changed.
std::vector<std::string> RenderQuality::Correct(RenderPipelineAsset& asset) {
    std::vector<std::string> faults;
    auto fault = [&](const char* field, const std::string& what) {
        faults.push_back(std::string(field) + ": " + what);
    };

    if (asset.mainLightShadowmapResolution < MinShadowmapResolution ||
        asset.mainLightShadowmapResolution > MaxShadowmapResolution) {
        // 8192 becomes 4096 and 100 becomes 256; a size in between such as 3000 stays, as no power
        // of two is asked for.
        const int corrected = std::clamp(asset.mainLightShadowmapResolution, MinShadowmapResolution,
                                         MaxShadowmapResolution);
        fault("mainLightShadowmapResolution", fmt::format("{} is outside {} to {}; using {}",
                                                          asset.mainLightShadowmapResolution, MinShadowmapResolution,
                                                          MaxShadowmapResolution, corrected));
        asset.mainLightShadowmapResolution = corrected;
    }
    if (asset.msaaSampleCount != 1 && asset.msaaSampleCount != 2 && asset.msaaSampleCount != 4) {
        // Unlike the clamped fields, this one falls to 1 and not to the nearest count: 8 becomes
        // 1, not 4.
        fault("msaaSampleCount", fmt::format("{} is not 1, 2 or 4; using 1", asset.msaaSampleCount));
        asset.msaaSampleCount = 1;
    }
    if (asset.shadowCascadeCount != 1 && asset.shadowCascadeCount != 2) {
        // 0 becomes 1 and 3 becomes 2.
        const int corrected = asset.shadowCascadeCount < 1 ? 1 : 2;
        fault("shadowCascadeCount", fmt::format("{} is not 1 or 2; using {}", asset.shadowCascadeCount, corrected));
        asset.shadowCascadeCount = corrected;
    }
    const RenderPipelineAsset defaults;
    // This test has to come first: NaN compares false with both limits and would pass the range
    // check below. Infinity also takes the default here, not the maximum.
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

// Nothing of the object changes until the whole list has been read, so each early return leaves
// the presets and the active index alone.
bool RenderQuality::LoadAssetsFromText(std::string_view text, std::string_view sourceName) {
    std::string error;
    const std::optional<Json> json = ParseJson(text, &error);
    if (!json) {
        Log::Error(fmt::format("{}: not valid JSON: {}; the render presets stay as they were", sourceName, error));
        return false;
    }
    // Points into the parsed document, either at its top or at the value under "pipelines", so the
    // document must stay alive until the loop is done.
    const Json* list = &*json;
    if (json->is_object()) {
        const auto found = json->find("pipelines");
        if (found == json->end()) {
            Log::Error(fmt::format("{}: no \"pipelines\" list; the render presets stay as they were", sourceName));
            return false;
        }
        list = &*found;
    }
    // An empty list is refused as well, so a successful load leaves at least one preset.
    if (!list->is_array() || list->empty()) {
        Log::Error(fmt::format("{}: pipelines: expected a list of at least one preset, found {}; the render presets "
                               "stay as they were",
                               sourceName, list->is_array() ? "an empty list" : list->type_name()));
        return false;
    }

    std::vector<RenderPipelineAsset> assets;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = fmt::format("{}: pipelines[{}]", sourceName, i);
        if (!entry.is_object()) {
            Log::Error(fmt::format("{}: expected a preset (an object), found {}; the render presets stay as they were",
                                   where, entry.type_name()));
            return false;
        }
        // Each entry starts from the struct's defaults and a name made from its place, so an entry
        // {} at index 2 is a valid preset called "Pipeline 2".
        RenderPipelineAsset asset;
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
        // Correct runs after all fields are read, so it sees defaults and read values alike. Its
        // lines get the entry's place in front, as in "pipelines[1].msaaSampleCount: 3 is not 1, 2
        // or 4; using 1" after the source name.
        for (const std::string& fault : Correct(asset)) faults.push_back(where + "." + fault);
        assets.push_back(std::move(asset));
    }
    // Logged only once the list is accepted; a text refused at a later entry gives its one error
    // and not the faults gathered before it.
    for (const std::string& fault : faults) Log::Error(fault);

    _assets = std::move(assets);
    // The active choice is kept by index, not by name. Active 2 with a new list of two presets
    // becomes -1; active 1 stays and now means the new list's second preset.
    if (_active >= static_cast<int>(_assets.size())) _active = -1;
    return true;
}

std::vector<RenderPipelineAsset> RenderQuality::DefaultAssets() {
    // One preset per shadow-map size; the quality ladder picks the one just above the longer side
    // of the image it renders and sets the rest itself.
    std::vector<RenderPipelineAsset> assets(3);
    assets[0].name = "Low";
    assets[0].mainLightShadowmapResolution = 1024;
    assets[1].name = "Medium";
    assets[1].mainLightShadowmapResolution = 2048;
    assets[2].name = "High";
    assets[2].mainLightShadowmapResolution = 4096;
    return assets;
}

}  // namespace Engine
