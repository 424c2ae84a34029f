#include "game/ui/ingame/WinPanel.h"

#include <algorithm>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/ChapterFlow.h"
#include "game/core/LocalizeTerm.h"
#include "game/core/SceneNames.h"
#include "game/core/TypeRegistration.h"
#include "game/services/AdsManager.h"
#include "game/ui/Translate.h"

namespace {

// The ending line of a chapter, or nothing for a chapter without one.
const std::string* EndingTerm(int chapterIndex) {
    switch (chapterIndex) {
        case 0:
            return &LocalizeTerm::escaped;
        case 1:
            return &LocalizeTerm::escaped2;
        default:
            return nullptr;
    }
}

}  // namespace

void WinPanel::OnFirstFrame() {
    const bool tweening = GetWorld().TryService<engine::TweenSystem>() != nullptr;
    if (!tweening || grimble == nullptr) {
        engine::log::Error("WinPanel on '{}': {}; the ending line is revealed at once", Object().Name(),
                           !tweening ? "no tween system to run its tweens" : "grimble is not set");
        Reveal();
    } else {
        // Time stands still behind the panel, so the picture eases on unscaled time; the tweens
        // stop quietly once the picture is gone.
        engine::Ref<WinPanel> self = this;
        engine::DoScale(grimble->Object(), engine::Vec3{kPictureScale, kPictureScale, kPictureScale},
                        kPictureSeconds, {.unscaled = true});
        engine::DoColor(*grimble, engine::Color{0.5f, 0.5f, 0.5f, 1.0f}, kPictureSeconds,
                        {.unscaled = true, .onComplete = [self] {
                             if (self != nullptr) self->Reveal();
                         }});
    }
    GetWorld().GetTime().timeScale = 0;
}

void WinPanel::OnDestroyed() {
    // The menu that follows must start with time running.
    GetWorld().GetTime().timeScale = 1;
}

void WinPanel::Reveal() {
    if (goX != nullptr) {
        goX->SetActive(true);
    } else {
        engine::log::Error("WinPanel on '{}': goX is not set", Object().Name());
    }
    const ChapterFlow* flow = ChapterFlowOf(GetWorld());
    if (flow == nullptr) {
        engine::log::Error("WinPanel on '{}': no chapter flow to pick the ending line from", Object().Name());
        return;
    }
    const std::string* term = EndingTerm(flow->CurrentChapter());
    if (term == nullptr) return;
    GetWorld().Sequences().Start(TypeSentence(Translate(GetWorld(), *term)), this);
}

engine::Sequence WinPanel::TypeSentence(std::string sentence) {
    if (text == nullptr) {
        engine::log::Error("WinPanel on '{}': text is not set; the ending line is not shown",
                           Object().Name());
        co_return;
    }
    bool reportedBrokenText = false;
    for (std::size_t at = 0; at < sentence.size();) {
        const std::size_t length = CharacterLength(sentence, at);
        if (length == 1 && static_cast<unsigned char>(sentence[at]) >= 0x80u && !reportedBrokenText) {
            engine::log::Error("WinPanel: the ending line is not well-formed UTF-8 at byte {}: \"{}\"", at,
                               sentence);
            reportedBrokenText = true;
        }
        // The label may go with the scene between frames.
        if (text == nullptr) co_return;
        text->text.append(sentence, at, length);
        at += length;
        // Frames run while time is frozen, so this types one character per rendered frame.
        co_await engine::WaitFrame{};
    }
    // The panel stays after the line: hiding it would leave the player in a frozen level with
    // nothing to press, so only LoadMenu leaves.
}

void WinPanel::LoadMenu() {
    if (AdsManager::Instance != nullptr) AdsManager::Instance->ShowInterstitial();
    if (engine::SceneManager* scenes = GetWorld().TryService<engine::SceneManager>()) {
        scenes->LoadScene(SceneNames::kHome);
    } else {
        engine::log::Error("WinPanel: no scene manager to load '{}'", SceneNames::kHome);
    }
}

std::size_t WinPanel::CharacterLength(std::string_view utf8, std::size_t at) {
    return std::max<std::size_t>(1, engine::Utf8SequenceLength(utf8, at));
}

void WinPanel::Reflect(engine::TypeBuilder<WinPanel>& type) {
    type.Base<engine::Component>()
        .Field("grimble", &WinPanel::grimble)
        .Field("goX", &WinPanel::goX)
        .Field("text", &WinPanel::text)
        .Operation("LoadMenu", &WinPanel::LoadMenu);
}

CLASPRIG_GAME_TYPE(WinPanel);
