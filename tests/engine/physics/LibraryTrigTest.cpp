// The physics and navigation libraries are shared libraries on the desktop, and call the C
// library's float sine, cosine and arc functions from inside their own code. The dynamic linker
// must bind those calls to the game's own trigonometry, as the browser build's static link
// does, or a play recorded on one parts from its replay on the other.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Trig.h"

namespace engine {
namespace {

using OneArgument = float (*)(float);
using TwoArguments = float (*)(float, float);
using BothAtOnce = void (*)(float, float*, float*);

// The C library's math library, and the definition of `name` that every library in the process
// is given (the lookup their own calls make).
void* MathLibrary() {
    static void* const library = dlopen("libm.so.6", RTLD_NOW);
    return library;
}
void* SeenByTheLibraries(const char* name) {
    return dlsym(RTLD_DEFAULT, name);
}

// Equal, or both NaN (the arc functions outside [-1, 1]).
bool Same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

std::vector<float> Angles() {
    std::vector<float> angles;
    for (int i = -20000; i <= 20000; ++i)
        angles.push_back(static_cast<float>(i) * 0.000317f);
    return angles;
}

TEST(LibraryTrigTest, TheLibrariesCallsOfOneArgumentGetTheGamesFunctions) {
    struct Case {
        const char* name;
        OneArgument ours;
    };
    const Case cases[] = {{"sinf", Sin},   {"cosf", Cos},   {"tanf", Tan},
                          {"asinf", Asin}, {"acosf", Acos}, {"atanf", Atan}};
    ASSERT_NE(MathLibrary(), nullptr) << dlerror();
    for (const Case& c : cases) {
        void* const seen = SeenByTheLibraries(c.name);
        ASSERT_NE(seen, nullptr) << c.name;
        EXPECT_NE(seen, dlsym(MathLibrary(), c.name)) << c.name << " is still the C library's";
        const auto function = reinterpret_cast<OneArgument>(seen);
        int differing = 0;
        for (const float x : Angles()) {
            if (!Same(function(x), c.ours(x))) ++differing;
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(LibraryTrigTest, TheLibrariesAngleOfTwoAndSineWithCosineGetTheGamesFunctions) {
    ASSERT_NE(MathLibrary(), nullptr) << dlerror();
    for (const char* name : {"atan2f", "sincosf"}) {
        ASSERT_NE(SeenByTheLibraries(name), nullptr) << name;
        EXPECT_NE(SeenByTheLibraries(name), dlsym(MathLibrary(), name))
            << name << " is still the C library's";
    }
    const auto atan2 = reinterpret_cast<TwoArguments>(SeenByTheLibraries("atan2f"));
    const auto sincos = reinterpret_cast<BothAtOnce>(SeenByTheLibraries("sincosf"));
    int differing = 0;
    for (const float x : Angles()) {
        float s = 0, c = 0;
        sincos(x, &s, &c);
        if (s != Sin(x) || c != Cos(x) || atan2(x, 0.37f - x) != Atan2(x, 0.37f - x)) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine
