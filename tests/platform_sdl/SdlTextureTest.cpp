#include "platform/sdl/SdlTexture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/AssetBytes.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

// Pictures loaded by a CPU renderer at 1280x720 from SVG files written for the test.
class SdlTextureTest : public ::testing::Test {
  protected:
    SdlTextureTest() {
        folder = fs::temp_directory_path() / ("lg-sdl-texture-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        std::string error;
        renderer = SdlRenderer::Offscreen({1280, 720}, error);
        EXPECT_TRUE(renderer) << error;
    }
    ~SdlTextureTest() override {
        renderer.reset();
        fs::remove_all(folder);
    }

    std::shared_ptr<SdlTexture> Load(const std::string& name, const std::string& svg) {
        std::string file = (folder / (name + ".svg")).string();
        std::ofstream(file) << svg;
        glm::ivec2 pixels{0};
        return std::dynamic_pointer_cast<SdlTexture>(renderer->LoadTexture(file, pixels));
    }

    fs::path folder;
    std::unique_ptr<SdlRenderer> renderer;
};

const char* kWhite16 =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' "
    "fill='#ffffff'/></svg>";
const char* kHalves16 =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='8' height='16' "
    "fill='#ffffff'/><rect x='8' width='8' height='16' fill='#000000'/></svg>";
const char* kWhite100 =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='100' height='100' "
    "fill='#ffffff'/></svg>";

// A PNG is read when first drawn; one that has grown too large to draw since it was found is not decoded.
TEST_F(SdlTextureTest, PngChangedSinceItWasFoundIsCheckedAgainBeforeDecoding) {
    std::string file = (folder / "grown.png").string();
    std::ofstream(file, std::ios::binary) << PngHeader(30000, 30000);
    glm::ivec2 pixels{64, 64};
    auto picture = std::dynamic_pointer_cast<SdlTexture>(renderer->LoadTexture(file, pixels));
    ASSERT_TRUE(picture);
    Log::SetEcho(false);
    Log::Clear();
    Sprite sprite;
    sprite.pixels = pixels;
    sprite.texture = picture;
    renderer->Begin({0, 0, 0, 1});
    SpriteDraw draw;
    draw.sprite = &sprite;
    draw.center = {640, 360};
    draw.size = {64, 64};
    renderer->Draw(draw);
    renderer->End();
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0], "Unreadable picture: " + file +
                                   " (30000x30000 pixels, larger than the most the game draws (4096x4096))");
    Log::SetEcho(true);
}

struct RasterCase {
    const char* what;
    const char* svg;
    glm::ivec2 drawn;
    glm::ivec2 raster;  // the size of the raster it is drawn from
};

class RasterSizes : public SdlTextureTest, public ::testing::WithParamInterface<RasterCase> {};

// A veil larger than the screen is drawn from the flat square's own small raster, however often and at
// whatever size; a picture with detail, or one too large to look at, is rasterised at the drawn size.
TEST_P(RasterSizes, OnlyPicturesWithDetailAreRasterisedAtTheirDrawnSize) {
    const RasterCase& c = GetParam();
    auto picture = Load("picture", c.svg);
    ASSERT_TRUE(picture);
    for (uint64_t frame = 1; frame <= 3; ++frame) {
        const SdlTexture::Raster* raster = picture->ForSize(glm::vec2(c.drawn), frame);
        ASSERT_NE(raster, nullptr) << c.what;
        EXPECT_EQ(raster->size, c.raster) << c.what;
    }
    EXPECT_EQ(picture->RastersKept(), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(SdlTexture, RasterSizes,
                         ::testing::Values(RasterCase{"flat veil", kWhite16, {2600, 900}, {16, 16}},
                                           RasterCase{"flat, square", kWhite16, {2897, 2897}, {16, 16}},
                                           RasterCase{"two colours", kHalves16, {200, 200}, {200, 200}},
                                           RasterCase{"flat but large", kWhite100, {300, 300}, {300, 300}}));

// A picture whose size moves (a breathing title) is drawn from its size step's raster; a size it holds for
// a few frames at a turn of its motion is not rasterised again, one it keeps for a fifth of a second is.
TEST_F(SdlTextureTest, MovingSizeGetsItsOwnRasterOnlyOnceItHolds) {
    auto picture = Load("breathing", kHalves16);
    ASSERT_TRUE(picture);
    uint64_t frame = 1;
    EXPECT_EQ(picture->ForSize({200, 200}, frame++)->size, glm::ivec2(200, 200));
    for (int grow = 1; grow <= 5; ++grow) picture->ForSize(glm::vec2(200 + grow), frame++);
    for (int held = 1; held <= 6; ++held)
        EXPECT_NE(picture->ForSize({205, 205}, frame++)->size, glm::ivec2(205, 205)) << held << " frames";
    for (int held = 7; held <= 11; ++held) picture->ForSize({205, 205}, frame++);
    EXPECT_EQ(picture->ForSize({205, 205}, frame++)->size, glm::ivec2(205, 205));
}

struct VeilCase {
    const char* what;
    glm::vec4 tint;
    float angle;
    glm::ivec2 covered;    // a pixel the veil covers
    glm::ivec2 uncovered;  // a pixel it leaves black, or (-1, -1)
    glm::vec3 seen;        // the colour at the covered pixel
};

class Veil : public SdlTextureTest, public ::testing::WithParamInterface<VeilCase> {};

// Stretched from sixteen pixels over the black screen, the tinted veil covers exactly its rectangle in its
// colour, blended by its opacity; turned, it is drawn turned.
TEST_P(Veil, FlatPictureCoversItsRectangleInItsTint) {
    const VeilCase& c = GetParam();
    auto picture = Load("veil", kWhite16);
    ASSERT_TRUE(picture);
    Sprite sprite;
    sprite.pixels = {16, 16};
    sprite.texture = picture;
    renderer->Begin({0, 0, 0, 1});
    SpriteDraw veil;
    veil.sprite = &sprite;
    veil.center = {640, 360};
    veil.size = {2600, 900};
    veil.angle = c.angle;
    veil.color = c.tint;
    renderer->Draw(veil);
    renderer->End();
    for (glm::ivec2 p : {c.covered, glm::ivec2(640, 360)}) {
        glm::vec4 seen = renderer->PixelAt(p);
        EXPECT_NEAR(glm::distance(glm::vec3(seen), c.seen), 0.0f, 0.01f)
            << c.what << " at " << p.x << "," << p.y;
    }
    if (c.uncovered.x >= 0) {
        glm::vec4 seen = renderer->PixelAt(c.uncovered);
        EXPECT_NEAR(seen.r + seen.g + seen.b, 0.0f, 0.01f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SdlTexture, Veil,
    ::testing::Values(VeilCase{"opaque", {0, 0, 1, 1}, 0.0f, {0, 0}, {-1, -1}, {0, 0, 1}},
                      VeilCase{
                          "half see-through", {1, 0, 0, 0.5f}, 0.0f, {1279, 719}, {-1, -1}, {0.5f, 0, 0}},
                      VeilCase{"turned upright", {0, 1, 0, 1}, 90.0f, {640, 0}, {100, 360}, {0, 1, 0}}));

struct CoverCase {
    const char* what;
    float opacity;      // of the blue veil over the screen
    glm::vec4 rect;     // where the veil lies
    glm::vec2 picture;  // the centre of a picture of a white left and a black right half below it
    bool hidden;        // the picture is covered (only blue shows there) or shows through
};

class Cover : public SdlTextureTest, public ::testing::WithParamInterface<CoverCase> {};

// An opaque veil hides all that lies below it, drawn whole or, once the picture below moves, in part; one
// a step short of opaque, or beside the picture, lets its halves show.
TEST_P(Cover, OnlyAnOpaqueVeilHidesWhatLiesBelow) {
    const CoverCase& c = GetParam();
    auto veil = Load("veil", kWhite16);
    auto halves = Load("halves", kHalves16);
    ASSERT_TRUE(veil && halves);
    Sprite veilSprite, halvesSprite;
    veilSprite.pixels = halvesSprite.pixels = {16, 16};
    veilSprite.texture = veil;
    halvesSprite.texture = halves;
    for (float shift : {0.0f, 24.0f}) {
        renderer->Begin({0, 0, 0, 1});
        SpriteDraw below;
        below.sprite = &halvesSprite;
        below.center = c.picture + glm::vec2(shift, 0.0f);
        below.size = {200, 200};
        renderer->Draw(below);
        ScreenDraw over;
        over.sprite = &veilSprite;
        over.rect = c.rect;
        over.color = {0, 0, 1, c.opacity};
        renderer->Draw(over);
        renderer->End();
        glm::vec3 white = renderer->PixelAt(glm::ivec2(below.center) + glm::ivec2(-50, 0));
        glm::vec3 black = renderer->PixelAt(glm::ivec2(below.center) + glm::ivec2(50, 0));
        if (c.hidden) {
            EXPECT_EQ(white, glm::vec3(0, 0, 1)) << c.what << ", moved " << shift;
            EXPECT_EQ(black, glm::vec3(0, 0, 1)) << c.what << ", moved " << shift;
        } else {
            EXPECT_GT(white.r, black.r) << c.what << ", moved " << shift;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SdlTexture, Cover,
    ::testing::Values(CoverCase{"opaque over the screen", 1.0f, {0, 0, 1280, 720}, {640, 360}, true},
                      CoverCase{
                          "a step short of opaque", 254.0f / 255.0f, {0, 0, 1280, 720}, {640, 360}, false},
                      CoverCase{"opaque over the left half", 1.0f, {0, 0, 640, 720}, {300, 360}, true},
                      CoverCase{"opaque beside the picture", 1.0f, {0, 0, 640, 720}, {900, 360}, false}));

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// A background let go with its scene and loaded again at the same size (the menu after a visit to an
// activity) is drawn from the raster it had; another picture is rasterised anew.
TEST_F(SdlTextureTest, BackgroundRasterSurvivesItsSceneAndComesBackAtItsSize) {
    const std::string background = std::string(kHalves16);
    auto first = Load("background", background);
    ASSERT_TRUE(first);
    const SdlTexture::Raster* raster = first->ForSize({1280, 720}, 1);
    ASSERT_TRUE(raster);
    EXPECT_FALSE(raster->returned);
    first.reset();

    // The menu is built again before the activity's background is let go, and drawn after: what the
    // activity lets go does not take the menu's place.
    auto other = Load("other", kHalves16);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->ForSize({1280, 720}, 2)->returned);
    auto again = Load("background", background);
    other.reset();
    const SdlTexture::Raster* back = again->ForSize({1280, 720}, 3);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->returned);
    EXPECT_EQ(back->size, glm::ivec2(1280, 720));
    // Taken back, it is no longer kept for a later return.
    auto twice = Load("background", background);
    EXPECT_FALSE(twice->ForSize({1280, 720}, 4)->returned);
}

// Drawn at the centre of the screen on black (by default over all of it): the frame's pixels. Unless asked
// for, the renderer draws again only what it finds changed.
std::vector<uint32_t> DrawnWhole(SdlRenderer& renderer, const std::shared_ptr<SdlTexture>& picture,
                                 glm::ivec2 size = {1280, 720}, bool askedWhole = true) {
    Sprite sprite;
    sprite.pixels = {160, 90};
    sprite.texture = picture;
    SpriteDraw draw;
    draw.sprite = &sprite;
    draw.center = {640, 360};
    draw.size = glm::vec2(size);
    if (askedWhole) renderer.Refresh();
    renderer.Begin({0, 0, 0, 1});
    renderer.Draw(draw);
    renderer.End();
    return renderer.Pixels();
}

// A background of gradients, soft edges and see-through shapes: long runs and short ones.
const char* kGarden =
    "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='90'><defs><linearGradient id='sky' x1='0' "
    "y1='0' x2='0' y2='1'><stop offset='0' stop-color='#7ec8ff'/><stop offset='1' stop-color='#e8f6ff'/>"
    "</linearGradient></defs><rect width='160' height='90' fill='url(#sky)'/><circle cx='40' cy='30' r='17' "
    "fill='#ffd23f' fill-opacity='0.8'/><path d='M0 70 Q80 40 160 70 L160 90 L0 90 Z' fill='#5cb85c'/></svg>";

// Bubbles on nothing: a picture that is not opaque.
const char* kBubbles =
    "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='90'><circle cx='50' cy='45' r='30' "
    "fill='#a0d8ff' fill-opacity='0.6'/><circle cx='120' cy='30' r='18' fill='#ffffff'/></svg>";

// Taken back from the runs it was kept as, a background draws every pixel it drew before it was let go.
TEST_F(SdlTextureTest, BackgroundTakenBackDrawsThePixelsItHad) {
    auto first = Load("garden", kGarden);
    ASSERT_TRUE(first);
    std::vector<uint32_t> before = DrawnWhole(*renderer, first);
    ASSERT_EQ(before.size(), 1280u * 720u);
    first.reset();

    auto again = Load("garden", kGarden);
    const SdlTexture::Raster* back = again->ForSize({1280, 720}, 100);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->returned);
    std::vector<uint32_t> after = DrawnWhole(*renderer, again);
    ASSERT_EQ(after.size(), before.size());
    size_t differ = 0;
    for (size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
    EXPECT_EQ(differ, 0u);
    // And a picture rasterised anew draws the same: the kept pixels are the picture's own.
    again.reset();
    auto other = Load("garden-again", kGarden);
    EXPECT_EQ(DrawnWhole(*renderer, other), before);
}

// A load leaves the texture of the background it lets go to the next background of its size, as the game
// goes from the menu to an activity and back: each draws its own pixels, a see-through one written over an
// opaque one's too, though the draw calls are the same but for the picture; and a background comes back
// from the runs it was made from.
TEST_F(SdlTextureTest, NextBackgroundIsWrittenIntoTheTextureTheLastOneLetGo) {
    const glm::ivec2 screen{1280, 720};
    std::string error;
    auto alone = SdlRenderer::Offscreen(screen, error);
    ASSERT_TRUE(alone) << error;
    auto drawnAlone = [&](const std::string& name, const char* svg) {
        std::string file = (folder / (name + ".svg")).string();
        std::ofstream(file) << svg;
        glm::ivec2 pixels{0};
        return DrawnWhole(*alone, std::dynamic_pointer_cast<SdlTexture>(alone->LoadTexture(file, pixels)));
    };
    const std::vector<uint32_t> gardenPixels = drawnAlone("garden-alone", kGarden);
    const std::vector<uint32_t> bubblesPixels = drawnAlone("bubbles-alone", kBubbles);
    ASSERT_NE(gardenPixels, bubblesPixels);
    // Made ahead, as the worker makes a scene's background, and readied once the scene is built.
    auto madeAhead = [&](const std::shared_ptr<SdlTexture>& picture, int made) {
        picture->MakeAhead(screen);
        for (int i = 0; i < 5000 && renderer->Ahead().MadeByWorker() < made; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto textureOf = [&](const std::shared_ptr<SdlTexture>& picture) {
        const SdlTexture::Raster* raster = picture->ForSize(screen, 1000);
        return raster ? raster->texture : nullptr;
    };

    auto garden = Load("garden", kGarden);
    madeAhead(garden, 1);
    renderer->SceneBuilt();
    EXPECT_EQ(DrawnWhole(*renderer, garden), gardenPixels);
    SDL_Texture* texture = textureOf(garden);
    ASSERT_TRUE(texture);

    // The scene also lets go of a large picture after its background: the background's texture stays
    // the spare, and its runs are what is kept for its return.
    auto banner = Load("banner", kHalves16);
    ASSERT_TRUE(banner->ForSize({800, 400}, 1));
    auto bubbles = Load("bubbles", kBubbles);
    madeAhead(bubbles, 2);
    garden.reset();
    banner.reset();
    renderer->SceneBuilt();
    EXPECT_EQ(bubbles->ReadiedAheadCount(), 1u);
    EXPECT_EQ(DrawnWhole(*renderer, bubbles, screen, false), bubblesPixels);
    EXPECT_EQ(textureOf(bubbles), texture);

    auto back = Load("garden", kGarden);
    bubbles.reset();
    EXPECT_EQ(DrawnWhole(*renderer, back, screen, false), gardenPixels);
    EXPECT_EQ(textureOf(back), texture);
    EXPECT_TRUE(back->ForSize(screen, 1000)->returned);
    // Let go, it keeps the runs it came back from, and comes back from them again and again: the same
    // pixels each time.
    back.reset();
    auto twice = Load("garden", kGarden);
    EXPECT_EQ(DrawnWhole(*renderer, twice), gardenPixels);
    EXPECT_TRUE(twice->ForSize(screen, 1000)->returned);
    twice.reset();
    auto thrice = Load("garden", kGarden);
    EXPECT_EQ(DrawnWhole(*renderer, thrice, screen, false), gardenPixels);
    EXPECT_TRUE(thrice->ForSize(screen, 1000)->returned);
    EXPECT_EQ(renderer->Ahead().Made(), 2);
}

struct InPlaceCase {
    const char* what;
    const char* svg;
    glm::ivec2 drawn;
    bool prepared;   // made straight into its texture
    bool fillFails;  // its texture is taken as not filled: the picture made instead is used
};

void PrintTo(const InPlaceCase& c, std::ostream* out) {
    *out << c.what;
}

class InPlace : public SdlTextureTest, public ::testing::WithParamInterface<InPlaceCase> {};

// A background is rasterised straight into its texture, with no picture of it in between; what it draws is
// every pixel of the same picture made as a picture and copied into a texture, as smaller pictures and
// pictures stretched out of their proportions still are.
TEST_P(InPlace, RasterMadeInItsTextureDrawsAsOneMadeAsAPicture) {
    const InPlaceCase& c = GetParam();
    auto made = [&](const char* name, bool inPlace) {
        auto picture = Load(name, c.svg);
        SdlTexture::Job job;
        EXPECT_EQ(picture->ForSize(glm::vec2(c.drawn), 1, &job), nullptr);
        EXPECT_TRUE(job.wanted);
        SDL_Surface* surface = nullptr;
        if (inPlace) {
            EXPECT_EQ(picture->Prepare(job), c.prepared) << c.what;
            // A texture whose pixels could not be made there is left as it was made: empty.
            if (job.into && !c.fillFails) job.filled = picture->RasteriseInto(job);
        }
        if (!job.filled) surface = picture->Rasterise(job);
        picture->Adopt(job, surface, 1);
        return picture;
    };
    auto asPicture = made("as-picture", false);
    auto inTexture = made("in-texture", true);
    const SdlTexture::Raster* a = asPicture->ForSize(glm::vec2(c.drawn), 2);
    const SdlTexture::Raster* b = inTexture->ForSize(glm::vec2(c.drawn), 2);
    ASSERT_TRUE(a && b) << c.what;
    EXPECT_EQ(a->size, b->size) << c.what;
    EXPECT_EQ(a->opaque, b->opaque) << c.what;
    EXPECT_EQ(inTexture->RastersKept(), 1u) << c.what;
    std::vector<uint32_t> expected = DrawnWhole(*renderer, asPicture, c.drawn);
    std::vector<uint32_t> seen = DrawnWhole(*renderer, inTexture, c.drawn);
    ASSERT_EQ(seen.size(), expected.size());
    size_t differ = 0;
    for (size_t i = 0; i < seen.size(); ++i) differ += seen[i] != expected[i];
    EXPECT_EQ(differ, 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    SdlTexture, InPlace,
    ::testing::Values(InPlaceCase{"background", kGarden, {1280, 720}, true, false},
                      InPlaceCase{"see-through picture", kBubbles, {1280, 720}, true, false},
                      InPlaceCase{"not filled", kGarden, {1280, 720}, true, true},
                      InPlaceCase{"small picture", kGarden, {320, 180}, false, false},
                      InPlaceCase{"out of proportion", kGarden, {1280, 600}, false, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

// Kept on the CPU as runs of pixels, a raster comes back with every pixel as it was.
TEST(PixelRuns, PackedPixelsUnpackAsTheyWere) {
    SDL_Surface* picture = UnpackRuns({3, 0xff112233u, 1, 0x80ffffffu, 4, 0u, 2, 1u, 2, 2u}, 4, 3);
    ASSERT_TRUE(picture);
    std::vector<uint32_t> runs = PackRuns(picture);
    EXPECT_EQ(runs, (std::vector<uint32_t>{3, 0xff112233u, 1, 0x80ffffffu, 4, 0u, 2, 1u, 2, 2u}));
    SDL_Surface* again = UnpackRuns(runs, 4, 3);
    ASSERT_TRUE(again);
    EXPECT_EQ(PackRuns(again), runs);
    // Runs that do not make the size are refused.
    EXPECT_EQ(UnpackRuns(runs, 5, 3), nullptr);
    EXPECT_EQ(UnpackRuns({5, 0u}, 4, 1), nullptr);
    FreeSurface(picture);
    FreeSurface(again);
}

}  // namespace
}  // namespace lg

namespace lg {
namespace {

// The pixels of a frame that draws one picture over the whole screen at 1280x720, after it was asked to be
// made ahead (or not), with its texture readied when its scene was built (or not); how many pictures the
// renderer made ahead, how many of them the worker packed into runs, how many a frame took, and how many
// textures were readied for it.
struct AheadFrame {
    std::vector<uint32_t> pixels;
    int made = 0;
    int packed = 0;
    int taken = 0;
    size_t readied = 0;
};

enum class Ahead { None, Done, NotStarted };

AheadFrame DrawBackground(const std::string& file, Ahead ahead, bool built = false) {
    std::string error;
    auto renderer = SdlRenderer::Offscreen({1280, 720}, error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    Sprite sprite;
    sprite.texture = renderer->LoadTexture(file, sprite.pixels);
    EXPECT_TRUE(sprite.texture);
    glm::vec2 size(1280.0f, 720.0f);
    if (ahead == Ahead::NotStarted) renderer->Ahead().Pause();
    if (ahead != Ahead::None) renderer->Prepare(sprite, size);
    if (ahead == Ahead::Done)
        for (int i = 0; i < 5000 && renderer->Ahead().MadeByWorker() < 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (built) renderer->SceneBuilt();
    auto* picture = dynamic_cast<SdlTexture*>(sprite.texture.get());
    size_t readied = picture ? picture->ReadiedAheadCount() : 0;
    renderer->Begin({0, 0, 0, 1});
    SpriteDraw draw;
    draw.sprite = &sprite;
    draw.center = size * 0.5f;
    draw.size = size;
    renderer->Draw(draw);
    renderer->End();
    EXPECT_EQ(picture ? picture->ReadiedAheadCount() : 0, 0u);
    return {renderer->Pixels(), renderer->Ahead().Made(), renderer->Ahead().PackedByWorker(),
            renderer->Ahead().Taken(), readied};
}

// Stripes of many colours, each narrower than a pixel at 1280x720: hardly two pixels of a row alike, so
// that its runs would be larger than the picture.
std::string FineStripes() {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080'>";
    for (int i = 0; i < 960; ++i)
        svg += "<rect x='" + std::to_string(2 * i) + "' width='1.3' height='1080' fill='rgb(" +
               std::to_string(i % 251) + "," + std::to_string((i * 7) % 253) + ",200)'/>";
    return svg + "</svg>";
}

// A background made ahead is the same pixels as one made in the frame that draws it, whether the worker
// finished first (packing it into runs as it went, or keeping it as a picture when it packs badly) or the
// frame came before it started; either way it is made once.
struct AheadCase {
    const char* what;
    std::string svg;  // empty: the game's own background
    bool packs;       // the worker packs it into runs
};

void PrintTo(const AheadCase& c, std::ostream* os) {
    *os << c.what;
}

class SdlTextureAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(SdlTextureAhead, PictureMadeAheadIsTheSamePixelsAsOneMadeInItsFrame) {
    const AheadCase& c = GetParam();
    std::string file = std::string(LG_TEST_CONTENT) + "/art/bg_guess.svg";
    fs::path folder = fs::temp_directory_path() / ("lg-sdl-ahead-" + std::to_string(::getpid()));
    if (!c.svg.empty()) {
        fs::create_directories(folder);
        file = (folder / "picture.svg").string();
        std::ofstream(file) << c.svg;
    }
    AheadFrame inFrame = DrawBackground(file, Ahead::None);
    ASSERT_EQ(inFrame.pixels.size(), 1280u * 720u);
    EXPECT_EQ(inFrame.made, 0);
    for (Ahead ahead : {Ahead::Done, Ahead::NotStarted})
        for (bool built : {false, true}) {
            SCOPED_TRACE(std::string(ahead == Ahead::Done ? "made by the worker first"
                                                          : "drawn before the worker started") +
                         (built ? ", its texture readied" : ""));
            AheadFrame made = DrawBackground(file, ahead, built);
            EXPECT_EQ(made.made, 1);
            EXPECT_EQ(made.packed, ahead == Ahead::Done && c.packs ? 1 : 0);
            EXPECT_EQ(made.taken, 1);
            EXPECT_EQ(made.readied, built ? 1u : 0u);
            EXPECT_TRUE(made.pixels == inFrame.pixels);
        }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(SdlTexture, SdlTextureAhead,
                         ::testing::Values(AheadCase{"game_background", "", true},
                                           AheadCase{"see_through", kBubbles, true},
                                           AheadCase{"fine_stripes", FineStripes(), false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace lg
