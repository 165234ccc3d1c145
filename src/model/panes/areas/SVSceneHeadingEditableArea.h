#pragma once

#include "model/panes/areas/SVScenePaneEditableArea.h"

// Edits a scene heading: always stored in capitals, on one line, as one undo step that rebuilds
// the scene list. An edit that only changes the letter case of a stored heading writes nothing.
class SVSceneHeadingEditableArea : public SVScenePaneEditableArea {
public:
    static constexpr int kActionID = 17;

    SVSceneHeadingEditableArea(SVScenePane& pane, int sceneIndex, const SVGenericPoint<int>& clickPoint);

    SVGenericRect<int> GetRect() override;
    void AdjustRect(SVGenericRect<int>& rect) override;
    std::string GetText() const override;
    void GetAttributedText(SVAttributedString& out) const override;
    void SetText(const std::string& text) override;
    void SetAttributedText(const SVAttributedString& /*text*/) override {}
    bool IsMultiLine() const override { return false; }
    int GetFieldKind() const override;
    void GetEditedText(std::string& out) const override;
    void GetEditedAttributedText(SVAttributedString& out) const override;

protected:
    std::string GetComparedText() const override;
    void WriteBack(const SVAttributedString& edited) override { SetText(edited.GetText()); }
};
