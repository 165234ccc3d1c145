#pragma once

#include "model/panes/areas/SVScenePaneEditableArea.h"

class SVIndexCardPane;

// Edits a scene summary (index cards) on several lines, keeping its runs. It opens no undo step
// of its own; it posts the scene-property notices.
class SVSummaryEditableArea : public SVScenePaneEditableArea {
public:
    SVSummaryEditableArea(SVIndexCardPane& pane, int sceneIndex, const SVGenericPoint<int>& clickPoint);

    SVGenericRect<int> GetRect() override;
    void AdjustRect(SVGenericRect<int>& rect) override;
    std::string GetText() const override;
    void GetAttributedText(SVAttributedString& out) const override;
    void SetText(const std::string& text) override { SetAttributedText(SVAttributedString(text)); }
    void SetAttributedText(const SVAttributedString& text) override;
    bool IsMultiLine() const override { return true; }
    int GetFieldKind() const override;
    virtual void AdjustSummaryBox(SVGenericRect<int>& rect);

protected:
    void WriteBack(const SVAttributedString& edited) override { SetAttributedText(edited); }

private:
    SVIndexCardPane& mCardPane;
};
