// A stable sort for the engine's short lists (cameras, canvases, world renderers, shown
// buttons), which are mostly in order already: insertion keeps equal items in their order at a
// fraction of std::sort's or std::stable_sort's code.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void InsertionSort(std::span<T> items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t at = i;
        for (; at > 0 && less(item, items[at - 1]); --at) {
            items[at] = std::move(items[at - 1]);
        }
        items[at] = std::move(item);
    }
}

template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
    InsertionSort(std::span<T>(items), less);
}

}  // namespace engine
