/*
 * Builds the list of reachable buttons in two stages. First it walks the canvases and keeps the
 * buttons that the UI system's own hit test finds at their centres; then it sorts them into rows
 * by their top edges and each row by its left edges.
 */
#include "engine/ui/ShownButtons.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.hpp"
#include "engine/core/InsertionSort.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// Takes the text from the object or its children, and falls back to the object's name when there
// is no text or it is empty.
std::string LabelOf(const GameObject& object) {
    if (const Text* text = object.GetComponentInChildren<Text>(); text != nullptr) {
        std::string name = text->text;
        // A label broken over lines reads as one.
        std::replace(name.begin(), name.end(), '\n', ' ');
        if (!name.empty()) {
            return name;
        }
    }
    return object.Name();
}

float Top(const Rect& r) {
    return r.y + r.height;
}

}  // namespace

std::vector<ShownButton> ShownButtons(UiSystem& ui) {
    std::vector<ShownButton> shown;
    for (Canvas* canvas : ui.CanvasesInDrawOrder()) {
        std::vector<GameObject*> buttons;
        UiSystem::VisitInDrawOrder(*canvas, [&](GameObject& object, const UiSystem::Placement&) {
            if (object.GetComponent<Button>() != nullptr) {
                buttons.push_back(&object);
            }
        });
        // The buttons are gathered before they are tested because ScreenRect and ButtonAt each
        // walk canvas trees themselves.
        for (GameObject* object : buttons) {
            const auto rect = ui.ScreenRect(*object);
            if (!rect) {
                continue;
            }
            const Vec2 centre{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
            const Button* button = object->GetComponent<Button>();
            // Leaves out a button whose centre is covered by something else or lies outside what
            // the hit test can find.
            if (ui.ButtonAt(centre) != button) {
                continue;
            }
            shown.push_back({LabelOf(*object), object->Name(), *rect, button->CanBePressed(),
                             button->backsOut, object->Handle()});
        }
    }
    // Rows from the top: a button whose top lies within half the other's height of another's
    // shares its row.
    InsertionSort(shown, [](const ShownButton& a, const ShownButton& b) {
        return Top(a.rect) > Top(b.rect);
    });
    std::size_t row = 0;
    // The tolerance is applied after the sort, since a comparison that treated near tops as equal
    // would give no consistent order. Distances are measured from the row's first button: with
    // heights of 60 and tops at 500, 480 and 460, the second joins the first (20 < 30) and the
    // third starts a new row (40).
    while (row < shown.size()) {
        std::size_t end = row + 1;
        while (end < shown.size() &&
               Top(shown[row].rect) - Top(shown[end].rect) <
                   std::min(shown[row].rect.height, shown[end].rect.height) * 0.5F) {
            ++end;
        }
        InsertionSort(
            std::span(shown).subspan(row, end - row),
            [](const ShownButton& a, const ShownButton& b) { return a.rect.x < b.rect.x; });
        row = end;
    }
    return shown;
}

}  // namespace engine
