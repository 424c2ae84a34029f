// The localisation table read from a CSV text, then a language chosen and terms translated.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"

namespace fuzz {

int LocalizationCsv(const std::uint8_t* data, std::size_t size) {
    engine::log::SetEchoToStderr(false);
    engine::LocalizationTable table;
    table.LoadText(AsText(data, size), "localization.csv");
    for (const std::string& language : table.Languages()) {
        table.SetLanguage(language);
        table.Translate("Tutorial");
    }
    table.SetLanguage("fr");
    table.Translate("");
    engine::log::TakeLines();
    return 0;
}

}  // namespace fuzz
