#include "game/minigames/MiniGameText.h"

#include "engine/runtime/Runtime.h"

std::string MiniGameText(const std::string& term) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (runtime == nullptr) return {};
    std::string text = runtime->Localization().Translate(term);
    // The table hands back the key itself when it has no text for it.
    return text == term ? std::string{} : text;
}
