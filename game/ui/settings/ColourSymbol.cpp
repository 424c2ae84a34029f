/*
 * Turns a colour's number into a text symbol and keeps a label in step with it. Each frame the
 * wanted text is worked out afresh from the value and the player's setting, so neither has to
 * announce a change.
 */
#include "game/ui/settings/ColourSymbol.h"

#include <array>

#include "engine/core/Reflection.h"
#include "game/core/TypeRegistration.h"
#include "game/data/GameDataManager.h"

namespace {

// Shapes that differ in outline, not only in fill, and that the game's font draws.
constexpr std::array<std::string_view, 9> kSymbols{"●", "▲", "■", "◆", "★", "✚", "♥", "○", "▼"};

}  // namespace

std::string_view ColourSymbolOf(int value) {
    // Both ends are tested before indexing: 8 gives the last symbol, while -1 and 9 give an empty
    // view.
    return value >= 0 && value < static_cast<int>(kSymbols.size()) ? kSymbols[value] : std::string_view{};
}

void ColourSymbol::OnFrame() {
    if (label == nullptr) return;
    const bool shown = GameDataManager::Instance != nullptr &&
                       GameDataManager::Instance->settingData != nullptr &&
                       GameDataManager::Instance->settingData->ColourSymbolsOn();
    const std::string_view text = shown ? ColourSymbolOf(value) : std::string_view{};
    // Assigned only when different, so an unchanged label builds no new string.
    if (label->text != text) label->text = std::string(text);
}

void ColourSymbol::Reflect(engine::TypeBuilder<ColourSymbol>& type) {
    type.Base<engine::Component>().Field("value", &ColourSymbol::value).Field("label", &ColourSymbol::label);
}

CLASPRIG_GAME_TYPE(ColourSymbol);
