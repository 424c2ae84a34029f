// The depot's sign faces as a player reads them: light letters on the dark blue enamel, and the
// arrow, when a face has one, at the end it points to, clear of the text.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/ImageFile.h"

namespace {

const std::filesystem::path kSigns = std::filesystem::path(CLASPRIG_CONTENT_DIR) / "textures" / "signs";

struct Face {
    engine::render::RgbaImage picture;

    bool Light(int x, int y) const {
        const auto* p = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    bool Enamel(int x, int y) const {
        const auto* p = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
        return p[2] > p[0] + 40 && p[2] > p[1] + 20;
    }
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(x, y) ? 1 : 0;
        return n;
    }
};

Face Load(const std::string& name) {
    std::string why;
    std::optional<engine::render::RgbaImage> picture =
        engine::render::ReadImageFile(kSigns / (name + ".png"), why);
    EXPECT_TRUE(picture.has_value()) << name << ": " << why;
    return {picture.value_or(engine::render::RgbaImage{})};
}

// A 2 m x 0.5 m plate is 512 x 128 pixels. An arrow's shaft is a solid bar of light, which no
// letter's stroke is: the bar of the arrow a face has is whole, the bars of the others are not
// there, whichever way the text shifts to leave the arrow room.
TEST(SignFaces, TheArrowLiesAtTheEndItPointsToAndNowhereElse) {
    enum Arrow { None, Left, Right, Ahead };
    struct Bar {
        int x0, y0, x1, y1;
    };
    const Bar shafts[] = {{0, 0, 0, 0}, {64, 58, 90, 70}, {420, 58, 448, 70}, {443, 66, 457, 92}};
    struct Case {
        const char* face;
        Arrow arrow;
    };
    const Case cases[] = {
        {"Sign Way Out", None},           {"Sign Way Out Left", Left},    {"Sign Way Out Right", Right},
        {"Sign Way Out Ahead", Ahead},    {"Sign Platform 1 Left", Left}, {"Sign Substation Right", Right},
        {"Sign Substation Ahead", Ahead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const Face face = Load(c.face);
        ASSERT_EQ(face.picture.width, 512);
        ASSERT_EQ(face.picture.height, 128);
        for (const Arrow arrow : {Left, Right, Ahead}) {
            const Bar& bar = shafts[arrow];
            const int area = (bar.x1 - bar.x0) * (bar.y1 - bar.y0);
            const int lit =
                face.Count(bar.x0, bar.y0, bar.x1, bar.y1, [&](int x, int y) { return face.Light(x, y); });
            if (arrow == c.arrow)
                EXPECT_EQ(lit, area) << "the shaft of arrow " << arrow << " is not whole";
            else
                EXPECT_LT(lit, area * 7 / 10) << "a shaft of arrow " << arrow;
        }
    }
}

// Every face the chapters hang is mostly enamel with a good share of letters on it.
TEST(SignFaces, EveryFaceIsLightLettersOnBlueEnamel) {
    int faces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSigns)) {
        if (entry.path().extension() != ".png") continue;
        ++faces;
        SCOPED_TRACE(entry.path().filename().string());
        const Face face = Load(entry.path().stem().string());
        ASSERT_EQ(face.picture.width, 512);
        const int inner = (512 - 2 * 16) * (128 - 2 * 16);
        const int enamel = face.Count(16, 16, 496, 112, [&](int x, int y) { return face.Enamel(x, y); });
        const int letters = face.Count(16, 16, 496, 112, [&](int x, int y) { return face.Light(x, y); });
        EXPECT_GT(enamel, inner / 2);
        EXPECT_GT(letters, inner / 20);
    }
    EXPECT_GE(faces, 3) << "no sign faces in " << kSigns;
}

}  // namespace
