#pragma once

#include "model/panes/areas/SVScenePaneArea.h"

class SCScenePane;

// The scene pane's edit while one of its cells' own fields is edited: it answers the field the
// platform pane edits, and ending it ends that field's edit (which writes the field back).
class SCSceneFieldArea : public SVScenePaneArea {
public:
    explicit SCSceneFieldArea(SCScenePane& pane);

    void BeginEditing() override {}
    void StartDelayedEditing() override {}
    int GetKind() const override;
    void UpdateEditorFrame() override {}
    void EndEditing() override;
    void Commit() override {}
    void CloseWithoutCommit() override;
    SVGenericRect<int> GetRect() override;
    std::string GetText() const override;
    void GetAttributedText(SVAttributedString& out) const override;
    void SetText(const std::string& text) override;
    void SetAttributedText(const SVAttributedString& text) override;
    void AdjustRect(SVGenericRect<int>& /*rect*/) override {}

private:
    SCScenePane& mFmPane;
};
