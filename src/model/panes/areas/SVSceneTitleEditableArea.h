#pragma once

#include "model/panes/areas/SVScenePaneEditableArea.h"

// Edits a scene title (outline rows) on one line. The undo step records the edited scene first,
// then the pane's other selected scenes.
class SVSceneTitleEditableArea : public SVScenePaneEditableArea {
public:
    static constexpr int kActionID = 1017;

    SVSceneTitleEditableArea(SVScenePane& pane, int sceneIndex, const SVGenericPoint<int>& clickPoint);

    SVGenericRect<int> GetRect() override;
    void AdjustRect(SVGenericRect<int>& rect) override;
    std::string GetText() const override;
    void GetAttributedText(SVAttributedString& out) const override;
    void SetText(const std::string& text) override;
    void SetAttributedText(const SVAttributedString& text) override { SetText(text.GetText()); }
    bool IsMultiLine() const override { return false; }
    int GetFieldKind() const override;

protected:
    void WriteBack(const SVAttributedString& edited) override { SetAttributedText(edited); }
};
