#include "game/ui/Translate.h"

#include "engine/runtime/Runtime.h"

std::string Translate(const std::string& term) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->Localization().Translate(term) : term;
}
