#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/button_faces.h"
#include "resources/tools/button_face_drawing.h"

namespace halvern::resources {
namespace {

// The committed data is what the tool draws today: nobody edited it by hand
// and it did not go stale after a change to the drawing.
TEST(ButtonFaceDrawing, StoredFacesAreWhatTheToolDraws) {
    for (std::size_t i = 0; i < kButtonFaces.size(); ++i) {
        SCOPED_TRACE(kButtonFaces[i].name);
        std::vector<std::string> drawn = paletteRows(drawButtonFace(kButtonFaces[i].caption));
        ASSERT_EQ(drawn.size(), kButtonFaceRows[i].size());
        for (std::size_t y = 0; y < drawn.size(); ++y) EXPECT_EQ(drawn[y], kButtonFaceRows[i][y]) << "row " << y;
    }
}

TEST(ButtonFaceDrawing, AColourOutsideThePaletteIsRefused) {
    platform::Surface s(2, 1, platform::rgb(1, 2, 3));
    EXPECT_THROW(paletteRows(s), std::invalid_argument);
}

} // namespace
} // namespace halvern::resources
