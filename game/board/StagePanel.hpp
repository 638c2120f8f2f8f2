// The 6×6 field: its content, the 36 UI cells that show it, previews and drops of pieces, and
// the clearing of every completed line with its effects and points.
#pragma once

#include <array>
#include <optional>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/TrayStageRules.hpp"

namespace game {

class PanelDeleteBehaviour;
class DeleteScoreBehaviour;
class DeleteLine;
struct FieldScan;
struct Stage;

class StagePanel : public engine::ComponentOf<StagePanel> {
public:
    using Field = GameDefines::FieldPanels;
    using Piece = GameDefines::SelectPanels;
    using CellImages = std::array<engine::Ref<engine::Image>, GameDefines::FieldSize>;

    // Set in the scene: the cells in field-index order and their images.
    std::array<engine::ObjectHandle, GameDefines::FieldSize> fieldPanelArray;
    CellImages fieldPanelImageArray;
    // Set in the scene: over each cell, shown while a previewed drop would clear it.
    CellImages highlightImageArray;
    // Written in place only; a preview works on a copy.
    Field fieldPanels = BlankField();
    // Set in the scene.
    engine::SpriteRef defaultSprite;
    engine::Ref<PanelDeleteBehaviour> panelDeleteBehaviour;
    // May be absent: then a clear shows no score text.
    engine::Ref<DeleteScoreBehaviour> deleteScoreBehaviour;
    engine::Ref<DeleteLine> deleteLine;

    // The stage layout for the current mode and level.
    void Initialize();
    // A field kept from a game in progress, with running effects stopped as at a stage load.
    void Restore(const Field& field);
    void InitializeAllBlank();
    int SetStageIdx();
    // Draws preOverwrite when given, else the field itself; either way without a ghost or
    // highlights.
    void UpdatePanelImages(const Field* preOverwrite = nullptr);
    // Draws the piece dropped at idx as a ghost, translucent, over the field, and highlights the
    // cells the drop would clear; where it does not fit, the plain field. Whether it fits.
    bool PreviewDrop(int idx, const Piece& piece);
    // A screen point (pixels) in cell units of the field: cell centres on whole numbers, column 0
    // at the left, row 0 at the top. None while the field is not shown.
    std::optional<engine::Vec2> CellPoint(engine::Vec2 screenPoint) const;
    // The height of one cell on the screen in pixels, 0 while the field is not shown.
    float CellScreenHeight() const;

    const std::array<engine::ObjectHandle, GameDefines::FieldSize>& GetFieldPanels() const {
        return fieldPanelArray;
    }
    // The field cell under the screen point (pixels; z unused), or none.
    engine::ObjectHandle GetSelectUIObj(engine::Vec3 scrPos);
    std::optional<int> GetSelectedObjIdx(int targetObjectID) const;
    bool CanOverwritePanelInfo(int idx, const Piece& overwrite) const;
    // Whether the piece fits anywhere on the field.
    bool CheckValidPanel(const Piece& selectPanel) const;
    // A preview (preOverwrite) draws the field with the piece in it; a drop writes the piece.
    // Both test the live field; the result tells whether the piece fits there.
    bool OverwritePanelInfo(int targetObjectID, const Piece& overwrite, bool preOverwrite);
    // Clears every line on the field, starts the effects and returns cleared cells × lines.
    int CheckDeleteCombination();
    // The same clear, giving back the scan of the lines it cleared (the sound of a drop follows
    // their number).
    FieldScan ClearCompletedLines();

    // The drawing rule shared with the stage preview: a fixed cell shows nothing, an empty cell
    // the empty-cell picture, a colour its picture.
    static void DrawPanelImages(const CellImages& images, const Field& source,
                                const engine::SpriteRef& emptySprite);

private:
    void StopEffects();
    std::optional<engine::Vec3> CellWorldPosition(int idx) const;

public:
    static constexpr auto references =
        std::make_tuple(&StagePanel::fieldPanelArray, &StagePanel::fieldPanelImageArray,
                        engine::OptionalReference{&StagePanel::highlightImageArray},
                        &StagePanel::panelDeleteBehaviour, &StagePanel::deleteScoreBehaviour,
                        &StagePanel::deleteLine);
};

}  // namespace game
