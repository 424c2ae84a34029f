/*
 * Turns JSON text into advert settings, keeping the default of a field that is missing or bad.
 * ParseAdConfig starts from a config full of defaults, and the readers overwrite a field only
 * after its value passes their checks. A FieldReader serves one JSON object: it logs faults by
 * dotted path and remembers the names asked for, which ReportUnknown compares with the names
 * present. Text that can't be read or parsed, or isn't an object, gives the defaults whole.
 */
#include "engine/services/AdConfig.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json = Json;

// Reads fields of one JSON object, logging each problem with the field's dotted path so a
// designer can find the line to fix.
class FieldReader {
  public:
    // Keeps a reference to the object and a view of the source name, so both must outlive the
    // reader.
    FieldReader(const json& object, std::string_view source, std::string prefix)
        : object_(object), source_(source), prefix_(std::move(prefix)) {}

    // Returns the member when present, logging a missing field otherwise.
    const json* Member(std::string_view name) {
        // Recorded before the value is looked at, so a field that is present but bad isn't also
        // reported as unknown.
        seen_.insert(std::string(name));
        auto it = object_.find(name);
        if (it == object_.end()) {
            log::Error("ads config {}: missing field '{}', using the default", source_, Path(name));
            return nullptr;
        }
        return &*it;
    }

    void Bad(std::string_view name, std::string_view expected, const json& value) {
        log::Error("ads config {}: field '{}' must be {} (found {}), using the default", source_, Path(name),
                   expected, QuoteJson(value));
    }

    void ReadString(std::string_view name, std::string& out, bool (*valid)(std::string_view),
                    std::string_view expected) {
        const json* value = Member(name);
        if (!value) return;
        // The type test must come first: get_ref throws on a value that isn't a string.
        if (!value->is_string() || !valid(value->get_ref<const std::string&>())) {
            Bad(name, expected, *value);
            return;
        }
        out = value->get<std::string>();
    }

    void ReadNumber(std::string_view name, float& out, float min, float max, std::string_view expected) {
        const json* value = Member(name);
        if (!value) return;
        // Whole numbers count too, so 1 is a valid fillRate. The limits are checked as double,
        // before narrowing to float: a fillRate of 1.5 exceeds 1 and leaves the default.
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < min ||
            value->get<double>() > max) {
            Bad(name, expected, *value);
            return;
        }
        out = value->get<float>();
    }

    void ReadBool(std::string_view name, bool& out) {
        const json* value = Member(name);
        if (!value) return;
        if (!value->is_boolean()) {
            Bad(name, "true or false", *value);
            return;
        }
        out = value->get<bool>();
    }

    void ReadUnsigned(std::string_view name, std::uint64_t& out) {
        const json* value = Member(name);
        if (!value) return;
        // The parser stores 7 as unsigned, -7 as signed and 7.0 as a float, so only the first
        // passes.
        if (!value->is_number_unsigned()) {
            Bad(name, "a whole number of 0 or more", *value);
            return;
        }
        out = value->get<std::uint64_t>();
    }

    void ReadInt(std::string_view name, int& out, int min) {
        const json* value = Member(name);
        if (!value) return;
        // Checked in 64 bits before narrowing to int: a rewardAmount of 3000000000 exceeds
        // 2147483647 and is refused instead of wrapping.
        if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
            value->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            Bad(name, fmt::format("a whole number of {} or more", min), *value);
            return;
        }
        out = value->get<int>();
    }

    // An object member, or null (logged) when missing or not an object.
    const json* Object(std::string_view name) {
        const json* value = Member(name);
        // A member of the wrong type gives null just as a missing one does, so callers skip the
        // section and keep all its defaults after a single log line.
        if (value && !value->is_object()) {
            Bad(name, "an object", *value);
            return nullptr;
        }
        return value;
    }

    // Unknown members are usually typos of known ones, which would otherwise fail silently.
    void ReportUnknown() const {
        // Callers run this last, once the known fields have been asked for; run earlier, it would
        // name good fields as unknown.
        for (const auto& [key, value] : object_.items()) {
            if (!seen_.contains(key)) {
                log::Error("ads config {}: unknown field '{}' ignored", source_, Path(key));
            }
        }
    }

    // With the prefix "rewarded.", fillRate is logged as "rewarded.fillRate"; at the top level the
    // prefix is empty.
    std::string Path(std::string_view name) const { return prefix_ + std::string(name); }

  private:
    const json& object_;
    std::string_view source_;
    std::string prefix_;
    std::set<std::string, std::less<>> seen_;
};

bool IsNonEmpty(std::string_view text) {
    return !text.empty();
}
bool AnyText(std::string_view) {
    return true;
}

// Asking the parent for the object also marks the format's name as known there. `out` refers to
// the entry inside the config, so values that pass land directly in it.
void ReadFormat(FieldReader& parent, AdFormat format, AdFormatConfig& out, std::string_view source) {
    std::string_view name = AdFormatName(format);
    const json* object = parent.Object(name);
    if (!object) return;
    FieldReader reader(*object, source, parent.Path(name) + ".");
    reader.ReadNumber("fillRate", out.fillRate, 0.0f, 1.0f, "a number from 0 to 1");
    reader.ReadNumber("loadDelaySeconds", out.loadDelaySeconds, 0.0f, 3600.0f,
                      "a number of seconds from 0 to 3600");
    reader.ReportUnknown();
}

void ReadPlacement(FieldReader& parent, AdPlacement& out, std::string_view source) {
    const json* object = parent.Object("rewardedPlacement");
    if (!object) return;
    FieldReader reader(*object, source, "rewardedPlacement.");
    reader.ReadString("name", out.name, IsNonEmpty, "a non-empty text");
    reader.ReadString("rewardName", out.rewardName, AnyText, "a text");
    reader.ReadInt("rewardAmount", out.rewardAmount, 0);
    reader.ReportUnknown();
}

}  // namespace

bool IsWellFormedAppKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (char c : key) {
        bool digit = c >= '0' && c <= '9';
        bool lowerHex = c >= 'a' && c <= 'f';
        if (!digit && !lowerHex) return false;
    }
    return true;
}

AdConfig ParseAdConfig(std::string_view jsonText, std::string_view source) {
    AdConfig config;
    try {
        CheckJsonNesting(jsonText);
    } catch (const JsonTextError& e) {
        log::Error("ads config {}: {}, using the default settings", source, e.what());
        return config;
    }
    json root = json::parse(jsonText, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (root.is_discarded()) {
        log::Error("ads config {}: not valid JSON, using the default settings", source);
        return config;
    }
    // Text such as [] or 5 is valid JSON but has no named members to read.
    if (!root.is_object()) {
        log::Error("ads config {}: the top level must be an object, using the default settings", source);
        return config;
    }
    FieldReader reader(root, source, "");
    reader.ReadString("appKey", config.appKey, IsWellFormedAppKey, "8 lowercase hexadecimal characters");
    reader.ReadUnsigned("seed", config.seed);
    reader.ReadNumber("advertLengthSeconds", config.advertLengthSeconds, 0.1f, 3600.0f,
                      "a number of seconds from 0.1 to 3600");
    reader.ReadBool("rewardedAvailable", config.rewardedAvailable);
    // Each format reads into the slot numbered by its enum value, so the enum's order must match
    // the defaults in the header: banner, interstitial, rewarded.
    for (AdFormat format : kAllAdFormats)
        ReadFormat(reader, format, config.Format(format), source);
    ReadPlacement(reader, config.rewardedPlacement, source);
    reader.ReportUnknown();
    return config;
}

AdConfig LoadAdConfig(const std::filesystem::path& path) {
    std::string error;
    std::optional<std::string> text = ReadContentFile(path, error);
    if (!text) {
        log::Error("ads config {}, using the default settings", error);
        return AdConfig{};
    }
    // The temporary path text lives until the call returns, and the config keeps no view of it.
    return ParseAdConfig(*text, path.string());
}

}  // namespace engine
