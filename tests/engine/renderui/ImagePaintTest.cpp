// Image widgets as triangles: the whole picture, the part a fill amount leaves, nine slices,
// and the stand-in for a picture that cannot be read.

#include <stb/stb_image_write.h>
#include <sys/stat.h>

#include <fstream>

#include "PainterTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine::render::painttest {
namespace {

constexpr std::uint32_t kRed = Rgba(255, 0, 0);

// One fill setting with the area and the place it should leave. The two checks need each other:
// three quarters of a turn touches all four sides like a full picture, and only its area of 60000
// instead of 80000 tells them apart.
struct FillCase {
    FillMethod method;
    float amount;
    float areaShare;
    Bounds inside;  // where every corner of the fill must lie (the image is 400x200 at 100,100)
};

TEST_F(PainterTest, AFillAmountLeavesItsShareOfThePictureOnTheRightSide) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0.5f, 0.5f, {100, 100, 300, 300}},
        {FillMethod::Horizontal, 0.25f, 0.25f, {100, 100, 200, 300}},
        {FillMethod::Vertical, 0.5f, 0.5f, {100, 100, 500, 200}},
        // Clockwise from twelve: half a turn is the right half, a quarter the top-right quarter.
        {FillMethod::Radial, 0.5f, 0.5f, {300, 100, 500, 300}},
        {FillMethod::Radial, 0.25f, 0.25f, {300, 200, 500, 300}},
        {FillMethod::Radial, 0.75f, 0.75f, {100, 100, 500, 300}},
        {FillMethod::Radial, 1.0f, 1.0f, {100, 100, 500, 300}},
        {FillMethod::Horizontal, 0.0f, 0.0f, {}},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Bar", canvas, {100, 100}, {400, 200}, {1, 0, 0, 1});
    for (const FillCase& c : cases) {
        image.fillMethod = c.method;
        image.SetFillAmount(c.amount);
        Triangles fill = TrianglesOf(Paint(), kRed);
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        EXPECT_NEAR(fill.Area(), 400 * 200 * c.areaShare, 1.0f);
        // With nothing drawn there are no bounds to compare, and the empty Bounds of this case is
        // never read.
        if (c.areaShare == 0) {
            EXPECT_EQ(fill.Count(), 0u);
            continue;
        }
        // The area alone would accept the wrong half. For half a turn the corners must also lie
        // between x 300 and 500.
        Bounds b = fill.Extent();
        EXPECT_GE(b.x0, c.inside.x0 - 1e-3f);
        EXPECT_GE(b.y0, c.inside.y0 - 1e-3f);
        EXPECT_LE(b.x1, c.inside.x1 + 1e-3f);
        EXPECT_LE(b.y1, c.inside.y1 + 1e-3f);
    }
}

TEST_F(PainterTest, ASpriteWithoutAPictureIsABlockOfItsColourTintedByTheImage) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Block", canvas, {10, 20}, {30, 40}, {1, 1, 1, 0.5f});
    auto sprite = std::make_shared<Sprite>();
    sprite->color = {0, 1, 0, 1};
    image.sprite = Asset<Sprite>(sprite, "sprites/Green");
    // Sprite and image colours multiply: green times white at alpha 0.5 gives green with alpha 128
    // (127.5 rounded up).
    Triangles block = TrianglesOf(Paint(), Rgba(0, 255, 0, 128));
    ASSERT_EQ(block.Count(), 2u);
    // Flat colour is drawn with the plain white picture, so it needs no texture of its own.
    EXPECT_EQ(block.imageIds[0], UiPainter::kWhiteImageId);
    Bounds b = block.Extent();
    EXPECT_EQ(b.x0, 10);
    EXPECT_EQ(b.y0, 20);
    EXPECT_EQ(b.x1, 40);
    EXPECT_EQ(b.y1, 60);
}

class PictureFolderTest : public PainterTest {
  protected:
    PictureFolderTest() {
        // The folder has to exist before the PNG is written, as the writer does not create it.
        std::filesystem::create_directories(folder / "textures");
        // 40x20, opaque white.
        std::vector<std::uint8_t> pixels(40 * 20 * 4, 255);
        stbi_write_png((folder / "textures/Frame.png").string().c_str(), 40, 20, 4, pixels.data(), 40 * 4);
    }

    // The order of these members matters: the asset database takes the folder's path and the
    // painter takes the database, and they are destroyed in reverse.
    test_support::TempDir folder{"painter"};
    AssetDb folderAssets{folder.Path()};
    // Tests of this class must paint through this member; the inherited Paint() uses the painter
    // of the game's content folder.
    UiPainter folderPainter{folderAssets, kFont};
};

TEST_F(PictureFolderTest, ABorderedPictureStretchesItsMiddleAndKeepsItsCorners) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Panel", canvas, {0, 0}, {300, 100}, {1, 0, 0, 1});
    image.sprite = MakeSprite("Frame", "textures/Frame.png", {40, 20}, {10, 5, 10, 5});
    const UiDrawList& list = folderPainter.Paint(world, 1920, 1080);
    Triangles slices = TrianglesOf(list, kRed);
    // The borders split 300x100 into columns of 10, 280 and 10 and rows of 5, 90 and 5, with two
    // triangles for each of the nine cells.
    ASSERT_EQ(slices.Count(), 18u) << "nine quads";
    EXPECT_NEAR(slices.Area(), 300 * 100, 1e-2f);
    // The bottom-left slice: 10x5 pixels of the canvas showing the picture's 10x5 corner.
    const UiVertex* corner = nullptr;
    // Four slices meet at (10, 5) and share its texture position, so whichever match is kept will
    // do.
    for (const UiVertex& v : slices.corners) {
        if (v.x == 10 && v.y == 5) corner = &v;
    }
    ASSERT_NE(corner, nullptr);
    EXPECT_FLOAT_EQ(corner->u, 10.0f / 40);
    // The v coordinate counts down from the picture's top row while y counts up, so 5 of 20 pixels
    // from the bottom is 0.75.
    EXPECT_FLOAT_EQ(corner->v, 1 - 5.0f / 20);
    EXPECT_NE(slices.imageIds[0], UiPainter::kWhiteImageId);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PictureFolderTest, AMissingPictureIsLoggedOnceAndDrawnAsTheStandIn) {
    SceneObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Icon", canvas, {0, 0}, {96, 96}, {1, 0, 0, 1});
    image.sprite = MakeSprite("Lost Icon", "textures/ui/Lost Icon.png", {96, 96});
    Triangles drawn = TrianglesOf(folderPainter.Paint(world, 1920, 1080), kRed);
    ASSERT_EQ(drawn.Count(), 2u) << "the stand-in fills the image's rectangle";
    const UiDrawList& list = folderPainter.Paint(world, 1920, 1080);
    const UiImage* standIn = nullptr;
    for (const UiImage* picture : list.images) {
        if (picture->id == TrianglesOf(list, kRed).imageIds[0]) standIn = picture;
    }
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->rgba[0], 255);
    EXPECT_EQ(standIn->rgba[1], 0);
    EXPECT_EQ(standIn->rgba[2], 255) << "magenta";
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << "logged once, not every frame";
    EXPECT_NE(errors[0].find("textures/ui/Lost Icon.png"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Lost Icon"), std::string::npos);
}

TEST_F(PictureFolderTest, APictureIsHandedOverOnceWithItsPixels) {
    SceneObject& canvas = MakeCanvas("Canvas");
    // Each call makes a separate Sprite, so sharing has to come from the texture path and not from
    // the sprite object.
    MakeImage("A", canvas, {0, 0}, {40, 20}, {1, 0, 0, 1}).sprite =
        MakeSprite("Frame", "textures/Frame.png", {40, 20});
    MakeImage("B", canvas, {50, 0}, {40, 20}, {1, 0, 0, 1}).sprite =
        MakeSprite("Frame", "textures/Frame.png", {40, 20});
    const UiDrawList& list = folderPainter.Paint(world, 1920, 1080);
    ASSERT_EQ(list.commands.size(), 1u) << "two images of one picture are one command";
    ASSERT_EQ(list.images.size(), 1u);
    EXPECT_EQ(list.images[0]->width, 40);
    EXPECT_EQ(list.images[0]->height, 20);
    EXPECT_EQ(list.images[0]->rgba.size(), 40u * 20 * 4);
}

// Pictures that are not files, or whose header claims more pixels than the game ever draws:
// each is refused before anything waits or is allocated, logged once, and drawn as the stand-in.
TEST_F(PictureFolderTest, PicturesThatArePipesFoldersOrHugeAreRefusedAtOnce) {
    // Opening a pipe for reading waits until someone writes to it, so a painter that simply opened
    // this one would hang the test.
    ASSERT_EQ(mkfifo((folder / "textures/Pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "textures/Folder.png");
    {
        // Frame.png's header says 40x20; now it says 9000x9000 (324 MB of pixels).
        std::fstream huge(folder / "textures/Frame.png", std::ios::in | std::ios::out | std::ios::binary);
        // In a PNG the width starts at byte 16, after the 8-byte signature and the length and type
        // of the first chunk; the height follows. Both are big-endian, and 0x2328 is 9000.
        huge.seekp(16);
        const char side[4] = {0, 0, 0x23, 0x28};
        // The stream closes at the end of this block, so the new header is on disk before the
        // first paint reads it.
        huge.write(side, 4).write(side, 4);
    }
    // A GIF whose screen is 7425 pixels wide and none high, with one 1x1 frame in it.
    std::ofstream(folder / "textures/Flat.gif", std::ios::binary) << std::string(
        "GIF89a\x01\x1d\x00\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x01\x00\x00;", 29);
    const std::pair<const char*, const char*> cases[] = {
        {"textures/Flat.gif", "it is 7425 x 0 pixels: nothing to draw"},
        {"textures/Pipe.png", "it is a pipe, not a file"},
        {"textures/Folder.png", "it is a directory, not a file"},
        {"textures/Frame.png", "it is 9000 x 9000 pixels, more than 8192 on a side"},
    };
    SceneObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Icon", canvas, {0, 0}, {96, 96}, {1, 0, 0, 1});
    for (const auto& [texture, reason] : cases) {
        image.sprite = MakeSprite(texture, texture, {96, 96});
        for (int frame = 0; frame < 2; ++frame)
            EXPECT_EQ(TrianglesOf(folderPainter.Paint(world, 1920, 1080), kRed).Count(), 2u) << texture;
        std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << texture;
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace engine::render::painttest
