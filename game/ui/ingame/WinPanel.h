#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// The screen that closes a chapter: the game freezes, the monster's picture shrinks and greys,
// then a further object appears and the chapter's ending line types out one character a frame.
// The player leaves through the control bound to LoadMenu.
class WinPanel : public engine::Component {
  public:
    engine::Ref<engine::Image> grimble;  // the monster's picture
    engine::ObjectRef goX;               // hidden until the picture has greyed
    engine::Ref<engine::Label> text;     // receives the ending line after its designed content

    // Real seconds: the panel holds the time scale at 0 while these run.
    static constexpr float kPictureSeconds = 1.0f;
    static constexpr float kPictureScale = 0.5f;

    void OnFirstFrame() override;
    void OnDestroyed() override;

    void LoadMenu();

    // How many bytes the UTF-8 character starting at `at` takes: 1 for a byte that does not
    // begin a well-formed character, so broken text still types out, byte by byte.
    static std::size_t CharacterLength(std::string_view utf8, std::size_t at);

    static void Reflect(engine::TypeBuilder<WinPanel>& type);

  private:
    void Reveal();
    engine::Sequence TypeSentence(std::string sentence);
};
