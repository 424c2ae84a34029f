/*
 * Works out which UI roles a component plays as a set of bits, and remembers the answer per type
 * description. Of is the way in; it falls back to the casts in Classify the first time a type is
 * seen.
 */
#include "engine/ui/UiComponentKinds.h"

#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_kind {
namespace {

// The tests are independent because one component can play several roles. A new kind needs a line
// here, and a new handler interface also needs one in HandlerBit.
std::uint32_t Classify(const Component& c) {
    std::uint32_t kinds = 0;
    if (dynamic_cast<const RectTransform*>(&c)) kinds |= kRect;
    if (dynamic_cast<const Canvas*>(&c)) kinds |= kCanvas;
    if (dynamic_cast<const Graphic*>(&c)) kinds |= kGraphic;
    if (dynamic_cast<const IPointerDownHandler*>(&c)) kinds |= kPointerDown;
    if (dynamic_cast<const IPointerUpHandler*>(&c)) kinds |= kPointerUp;
    if (dynamic_cast<const IPointerEnterHandler*>(&c)) kinds |= kPointerEnter;
    if (dynamic_cast<const IPointerExitHandler*>(&c)) kinds |= kPointerExit;
    if (dynamic_cast<const IDragHandler*>(&c)) kinds |= kDrag;
    if (dynamic_cast<const IPointerClickHandler*>(&c)) kinds |= kPointerClick;
    return kinds;
}

}  // namespace

std::uint32_t Of(const Component& component) {
    // A component's type description stands for its C++ type one to one, and what a cast
    // finds depends on nothing else.
    const TypeInfo* type = component.Type();
    // Without a type description there is no key to cache under, so the casts run on every call.
    if (!type) return Classify(component);
    static std::unordered_map<const TypeInfo*, std::uint32_t> cache;
    auto [it, inserted] = cache.try_emplace(type, 0);
    // Zero is a valid answer for a component with no UI role, so the insertion result, not the
    // value, decides whether to classify.
    if (inserted) it->second = Classify(component);
    return it->second;
}

}  // namespace engine::ui_kind
