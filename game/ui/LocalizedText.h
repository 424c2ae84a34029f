#pragma once
// A caption that a translator owns: on creation it writes the translation of its term into the
// label or styled label on its own object, so fixed captions (buttons, panel headings,
// tutorial lines) come from the localisation table like every text the code shows.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class LocalizedText : public engine::Component {
  public:
    std::string term;

    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<LocalizedText>& type);
};
