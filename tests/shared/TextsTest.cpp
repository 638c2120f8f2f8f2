// The texts the game composes for the screen reader, with their numbers in place.
#include <gtest/gtest.h>

#include <string>

#include "game/shared/Texts.hpp"

namespace {

namespace texts = game::texts;

TEST(Texts, APreviewSaysWhereItIsAndWhatItWouldClear) {
    const struct {
        int row;
        int column;
        bool fits;
        int lines;
        const char* said;
    } cases[] = {
        {2, 4, true, 2, "Row 2, column 4: fits, clears 2 lines"},
        {2, 4, true, 1, "Row 2, column 4: fits, clears 1 line"},
        {1, 6, true, 0, "Row 1, column 6: fits"},
        {6, 1, true, 12, "Row 6, column 1: fits, clears 12 lines"},
        {2, 4, false, 0, "Row 2, column 4: does not fit"},
        // A misfit clears nothing, whatever count came with it.
        {3, 3, false, 2, "Row 3, column 3: does not fit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts::AnnouncePreview(c.row, c.column, c.fits, c.lines), c.said);
    }
}

TEST(Texts, APickedPieceIsNamedBeforeItsPreview) {
    EXPECT_EQ(
        texts::AnnouncePieceAndPreview(
            texts::AnnouncePiece(true, "orange circle", "yellow square", "orange circle"),
            texts::AnnouncePreview(4, 2, false, 0)),
        "Upright: orange circle, yellow square, orange circle. Row 4, column 2: does not fit");
}

}  // namespace
