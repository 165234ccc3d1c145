#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/formats/SVAttributedString.h"

#include <string>

class SVScenePane;

// The controller of one in-place edit of one field of one scene in a scene pane (the heading,
// the title or the summary); while nothing is edited the pane holds the inactive area.
class SVScenePaneArea {
public:
    SVScenePaneArea(SVScenePane* pane, int sceneIndex) : mPane(pane), mSceneIndex(sceneIndex) {}
    SVScenePaneArea(const SVScenePaneArea&) = delete;
    SVScenePaneArea& operator=(const SVScenePaneArea&) = delete;
    virtual ~SVScenePaneArea() = default;

    // Opens the pane's editor on the field.
    virtual void BeginEditing() = 0;
    // Begins editing after the double-click interval, when the pane still has the focus then.
    virtual void StartDelayedEditing() = 0;
    // The field kind while the editor is open on the field, else none.
    virtual int GetKind() const = 0;
    virtual void UpdateEditorFrame() = 0;
    // Commits, then closes the editor.
    virtual void EndEditing() = 0;
    // Writes a changed text back.
    virtual void Commit() = 0;
    // Closes the editor and writes nothing (the edited scene is gone).
    virtual void CloseWithoutCommit() = 0;
    virtual SVGenericRect<int> GetRect() = 0;
    virtual std::string GetText() const = 0;
    virtual void GetAttributedText(SVAttributedString& out) const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetAttributedText(const SVAttributedString& text) = 0;
    virtual void AdjustRect(SVGenericRect<int>& rect) = 0;

    SVScenePane* GetPane() const { return mPane; }
    int GetSceneIndex() const { return mSceneIndex; }

private:
    SVScenePane* mPane;
    int mSceneIndex;
};

// The area of no field: kind none, an empty rectangle and text, nothing to do.
class SVInactiveEditableArea : public SVScenePaneArea {
public:
    SVInactiveEditableArea() : SVScenePaneArea(nullptr, -1) {}

    void BeginEditing() override {}
    void StartDelayedEditing() override {}
    int GetKind() const override;
    void UpdateEditorFrame() override {}
    void EndEditing() override {}
    void Commit() override {}
    void CloseWithoutCommit() override {}
    SVGenericRect<int> GetRect() override { return {0, 0, 0, 0}; }
    std::string GetText() const override { return {}; }
    void GetAttributedText(SVAttributedString& /*out*/) const override {}
    void SetText(const std::string& /*text*/) override {}
    void SetAttributedText(const SVAttributedString& /*text*/) override {}
    void AdjustRect(SVGenericRect<int>& /*rect*/) override {}
};
