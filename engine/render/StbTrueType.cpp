// The one place where stb_rect_pack and stb_truetype are compiled; the glyph atlas includes their
// headers for the declarations only.

#include <cstddef>  // NULL, for the packer once it no longer includes <stdlib.h> for qsort

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace {

// The packer's two sorts of the hundred or so glyph boxes, by insertion rather than with the C
// library's qsort, which the web build would otherwise carry for these alone.
void SortRects(stbrp_rect* rects, int count, int (*compare)(const void*, const void*)) {
    for (int i = 1; i < count; ++i) {
        const stbrp_rect moved = rects[i];
        int j = i;
        for (; j > 0 && compare(&moved, &rects[j - 1]) < 0; --j) {
            rects[j] = rects[j - 1];
        }
        rects[j] = moved;
    }
}

}  // namespace

#define STBRP_SORT(rects, count, size, compare) SortRects(rects, count, compare)
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop
