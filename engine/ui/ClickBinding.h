#pragma once
// One entry of a button's click list, as the level designer wrote it in the scene:
//
//   {"target": "/Canvas/Menu", "component": "MenuUI", "operation": "SetChapterId", "args": [2]}
//
// The operation is found by name (and argument count) among the operations the component's
// type registered, so any public operation a component declares can be bound without code. A
// binding that cannot be followed — target gone, no such component or operation, arguments
// that do not fit — logs an error naming the button and what is missing when it is clicked.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Codec.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Ref.h"

namespace engine {

struct ClickBinding {
    ObjectRef target;
    // The target's path as the scene wrote it; kept so a target that never existed can still
    // be named in the error when the button is clicked.
    std::string targetPath;
    std::string component;  // registered class name, without namespace
    std::string operation;
    // The argument list as the scene wrote it; null when it gave none.
    std::shared_ptr<const Json> args;

    // Calls the operation; false (after an error line naming `owner`) when it cannot.
    bool Invoke(std::string_view owner) const;
    // Click arguments may name assets: they come from the target world's AssetDb, and an
    // asset argument is reported as missing where the world has none.
};

// Scene form as above; "args" may be left out. A target path that names nothing is kept (and
// reported on click) rather than failing the whole click list.
template <>
struct Codec<ClickBinding> {
    static void Read(const Json& j, ClickBinding& out, ReadContext& context);
    static void Write(const ClickBinding& binding, Json& out, WriteContext& context);
};

}  // namespace engine
