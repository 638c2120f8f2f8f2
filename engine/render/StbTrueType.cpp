// The one place where stb_rect_pack and stb_truetype are compiled; the glyph atlas includes their
// headers for the declarations only.

#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop
