/*
 * Checks the five button bitmaps in the program resources. Each is found by id and by name and is
 * 144 by 32 pixels of 16-colour palette indices. Each has a fixed 3-D frame around a face that
 * holds only the face colour and black caption ink, and no two faces match. The tests also cover
 * removing a bitmap from a copy of the resources and converting a bitmap to a Surface, where
 * colourAt maps each index to its palette colour.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/api/resources.h"
#include "resources/button_faces.h"
#include "resources/program_resources.h"

namespace halvern {
namespace {

using platform::BitmapResource;
using platform::Color;
using platform::rgb;

struct BitmapCase {
    int id;
    const char* name;
};

// The first test also checks that the resources hold no more bitmaps than these five.
const BitmapCase kBitmaps[] = {
    {103, "ButtonStart"}, {102, "ButtonExit"}, {101, "IDB_BITMAP1"}, {109, "IDB_BITMAP5"}, {108, "IDB_BITMAP4"},
};

TEST(ButtonBitmaps, EachIsFoundByIdAndByNameAs144By32In16Colours) {
    EXPECT_EQ(programResources().bitmaps.size(), std::size(kBitmaps));
    for (const auto& want : kBitmaps) {
        SCOPED_TRACE(want.name);
        const BitmapResource* byId = programResources().bitmap(want.id);
        ASSERT_NE(byId, nullptr);
        EXPECT_EQ(programResources().bitmap(want.name), byId);
        EXPECT_EQ(byId->name, want.name);
        EXPECT_EQ(byId->width, 144);
        EXPECT_EQ(byId->height, 32);
        ASSERT_EQ(byId->pixels.size(), 144u * 32u);
        // Every index must fall inside the 16-entry palette.
        for (auto index : byId->pixels) EXPECT_LT(index, 16);
    }
}

// Pixels of the 3-D push-button frame: border, shadows and highlight.
struct FramePixel {
    int x;
    int y;
    Color colour;
};

const Color kGrey = rgb(125, 125, 125);
const Color kSecondShadow = rgb(165, 170, 165);
const Color kFace = rgb(235, 240, 225);

const FramePixel kFrame[] = {
    // outer top and left edge grey, outer right and bottom edge black
    {0, 0, kGrey},
    {143, 0, kGrey},
    {0, 31, kGrey},
    {143, 1, platform::kBlack},
    {143, 31, platform::kBlack},
    {1, 31, platform::kBlack},
    // inner shadow, second shadow, highlight
    {142, 1, kGrey},
    {142, 30, kGrey},
    {1, 30, kGrey},
    {141, 2, kSecondShadow},
    {141, 29, kSecondShadow},
    {2, 29, kSecondShadow},
    {1, 1, platform::kWhite},
    {141, 1, platform::kWhite},
    {1, 29, platform::kWhite},
    // corners of the face
    {2, 2, kFace},
    {140, 28, kFace},
};

TEST(ButtonBitmaps, FacesHaveTheFrameAndABlackCaptionOnThePaleGround) {
    for (const auto& b : programResources().bitmaps) {
        SCOPED_TRACE(b.name);
        for (const auto& p : kFrame) EXPECT_EQ(b.colourAt(p.x, p.y), p.colour) << p.x << "," << p.y;
        int ink = 0;
        // The face is the area inside the two-pixel frame, from (2,2) to (140,28); the frame's
        // inner shadows start at column 141 and row 29.
        for (int y = 2; y <= 28; ++y)
            for (int x = 2; x <= 140; ++x) {
                Color c = b.colourAt(x, y);
                EXPECT_TRUE(c == kFace || c == platform::kBlack) << x << "," << y;
                ink += c == platform::kBlack;
            }
        // More than 20 black pixels, so a blank face with no caption fails.
        EXPECT_GT(ink, 20);
    }
}

TEST(ButtonBitmaps, CaptionsMakeEveryFaceDifferent) {
    const auto& bitmaps = programResources().bitmaps;
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        for (std::size_t j = i + 1; j < bitmaps.size(); ++j) EXPECT_NE(bitmaps[i].pixels, bitmaps[j].pixels);
}

TEST(ButtonBitmaps, ARemovedBitmapIsMissingAndTheOthersStay) {
    // A copy, so removing from it leaves the shared resources untouched, as the last line checks.
    platform::Resources thinned = programResources();
    thinned.removeBitmap("IDB_BITMAP5");
    EXPECT_EQ(thinned.bitmap("IDB_BITMAP5"), nullptr);
    // After removal the bitmap is gone by id as well as by name.
    EXPECT_EQ(thinned.bitmap(109), nullptr);
    for (const auto& want : kBitmaps) {
        if (want.id != 109) {
            EXPECT_NE(thinned.bitmap(want.name), nullptr) << want.name;
        }
    }
    EXPECT_NE(programResources().bitmap("IDB_BITMAP5"), nullptr);
}

TEST(ButtonBitmaps, SurfaceShowsThePaletteColours) {
    const BitmapResource& b = *programResources().bitmap("ButtonExit");
    platform::Surface s = b.toSurface();
    ASSERT_EQ(s.width(), 144);
    ASSERT_EQ(s.height(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 144; ++x) ASSERT_EQ(s.pixel(x, y), b.colourAt(x, y)) << x << "," << y;
}

TEST(ButtonBitmaps, SurfaceOfABitmapWithTooFewPixelsIsRefused) {
    // A copy short by one pixel of 144*32, which toSurface must refuse.
    BitmapResource b = *programResources().bitmap("ButtonExit");
    b.pixels.pop_back();
    EXPECT_THROW(b.toSurface(), std::length_error);
}

} // namespace
} // namespace halvern
