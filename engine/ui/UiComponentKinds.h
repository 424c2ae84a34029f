#pragma once
// What a component is to the UI (a rectangle, a canvas, a graphic, a handler of which pointer
// events), found once per component type instead of by a cast on every visit: hit tests and
// event bubbling ask this of every component they pass, many times a frame.

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui_kind {

enum : std::uint32_t {
    kRect = 1u << 0,
    kCanvas = 1u << 1,
    kGraphic = 1u << 2,
    kPointerDown = 1u << 3,
    kPointerUp = 1u << 4,
    kPointerEnter = 1u << 5,
    kPointerExit = 1u << 6,
    kDrag = 1u << 7,
    kPointerClick = 1u << 8,
};

std::uint32_t Of(const Component& component);

template <class I>
constexpr std::uint32_t HandlerBit() {
    if constexpr (std::is_same_v<I, IPointerDownHandler>) return kPointerDown;
    if constexpr (std::is_same_v<I, IPointerUpHandler>) return kPointerUp;
    if constexpr (std::is_same_v<I, IPointerEnterHandler>) return kPointerEnter;
    if constexpr (std::is_same_v<I, IPointerExitHandler>) return kPointerExit;
    if constexpr (std::is_same_v<I, IDragHandler>) return kDrag;
    if constexpr (std::is_same_v<I, IPointerClickHandler>) return kPointerClick;
    return 0;
}

}  // namespace engine::ui_kind
