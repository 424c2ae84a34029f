#pragma once
// For a header that declares its class's `static void Reflect(TypeBuilder<T>&)`: the builder
// itself, with the codecs its fields need, is in Reflection.h, included where Reflect is
// defined.

namespace engine {

template <class T>
class TypeBuilder;

}  // namespace engine
