// The build list read from a content folder's build.json, then scenes looked up in it.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "engine/core/Log.h"
#include "engine/scene/BuildList.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace fuzz {

int BuildList(const std::uint8_t* data, std::size_t size) {
    engine::log::SetEchoToStderr(false);
    static const test_support::TempDir folder("fuzz-build");
    WriteInput(folder / "build.json", data, size);
    engine::BuildList list = engine::BuildList::Load(folder.Path());
    list.Find(0);
    list.Find(-1);
    list.Find("Home");
    list.Find("Chapter 1");
    engine::log::TakeLines();
    return 0;
}

}  // namespace fuzz
