// The libFuzzer executable of one target; CLASPRIG_FUZZ_ENTRY names its entry point.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CLASPRIG_FUZZ_ENTRY(data, size);
}
