/*
 * Converts text anchors to and from JSON by name and registers the fields that text widgets share.
 * Both directions of the codec go through one table, so a name that is written is also one that
 * can be read.
 */
#include "engine/ui/TextGraphic.h"

#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnumCodec.h"

namespace engine {
namespace {

using AnchorNames = NamedEnumCodec<TextAnchor, 9>;
// The table size is fixed at nine in the alias above, so a new anchor needs both a row here and a
// larger count.
constexpr AnchorNames::Table kAnchorNames = {
    {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"}};

}  // namespace

void Codec<TextAnchor>::Read(const Json& j, TextAnchor& out, ReadContext&) {
    AnchorNames::Read(kAnchorNames, j, out);
}

void Codec<TextAnchor>::Write(const TextAnchor& anchor, Json& out, WriteContext&) {
    AnchorNames::Write(kAnchorNames, anchor, out);
}

void TextGraphic::Reflect(TypeBuilder<TextGraphic>& type) {
    type.Base<Graphic>()
        .Field("text", &TextGraphic::text)
        .Field("fontSize", &TextGraphic::fontSize)
        .Field("alignment", &TextGraphic::alignment)
        .Field("wrap", &TextGraphic::wrap);
}

}  // namespace engine
