#pragma once
// A caption that a translator owns: on creation it writes the translation of its term into the
// label or styled label on its own object, so fixed captions (buttons, panel headings,
// tutorial lines) come from the localisation table like every text the code shows. It writes
// again when the player switches the language, at once while shown and on showing otherwise.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/ui/LanguageWatch.h"

class LocalizedText : public engine::Component {
  public:
    std::string term;

    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<LocalizedText>& type);

  private:
    void WriteIfLanguageChanged();

    LanguageWatch language_;
};
