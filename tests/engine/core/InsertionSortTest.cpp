// The stable sort behind the drawing orders: sorted by the key, equal keys in their first order.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "engine/core/InsertionSort.hpp"

namespace {

using Item = std::pair<int, char>;  // key, then a tag that shows the first order

// The sort is run over whole lists and over a part of one, on pairs of a key and a tag. The tags
// record the first order, so a swap of two equal keys shows in the result, which sorting bare keys
// would hide.
TEST(InsertionSort, SortsByTheKeyAndKeepsEqualKeysInTheirOrder) {
    const struct {
        std::vector<Item> items;
        std::vector<Item> sorted;
    } cases[] = {
        {{}, {}},
        {{{1, 'a'}}, {{1, 'a'}}},
        {{{3, 'a'}, {2, 'b'}, {1, 'c'}}, {{1, 'c'}, {2, 'b'}, {3, 'a'}}},
        {{{1, 'a'}, {0, 'b'}, {1, 'c'}, {0, 'd'}, {1, 'e'}},
         {{0, 'b'}, {0, 'd'}, {1, 'a'}, {1, 'c'}, {1, 'e'}}},
        {{{2, 'a'}, {2, 'b'}, {2, 'c'}}, {{2, 'a'}, {2, 'b'}, {2, 'c'}}},
        {{{5, 'a'}, {-1, 'b'}, {5, 'c'}, {-1, 'd'}, {0, 'e'}, {-1, 'f'}},
         {{-1, 'b'}, {-1, 'd'}, {-1, 'f'}, {0, 'e'}, {5, 'a'}, {5, 'c'}}},
    };
    for (const auto& c : cases) {
        std::vector<Item> items = c.items;
        // The comparison looks at the key alone; had it read the tag too, the order of equal keys
        // would prove nothing about stability.
        engine::InsertionSort(items,
                              [](const Item& a, const Item& b) { return a.first < b.first; });
        EXPECT_EQ(items, c.sorted);
    }
}

TEST(InsertionSort, APartOfAListSortsThatPartAlone) {
    std::vector<Item> items{{9, 'a'}, {3, 'b'}, {1, 'c'}, {3, 'd'}, {0, 'e'}, {-4, 'f'}};
    // The part is b, c, d and e. The 9 before it and the -4 after it are out of order and must
    // stay where they are.
    engine::InsertionSort(std::span(items).subspan(1, 4),
                          [](const Item& a, const Item& b) { return a.first < b.first; });
    EXPECT_EQ(items,
              (std::vector<Item>{{9, 'a'}, {0, 'e'}, {1, 'c'}, {3, 'b'}, {3, 'd'}, {-4, 'f'}}));
}

}  // namespace
