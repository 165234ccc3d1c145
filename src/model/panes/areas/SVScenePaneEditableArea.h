#pragma once

#include "core/services/loop/SVPeriodicAction.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/panes/areas/SVScenePaneArea.h"
#include "model/script/scenes/SVScene.h"

#include <memory>

class SVGalleyTextEdit;
class SVPeriodicActionInvoker;

// An area that edits one field of one scene in the pane's editor. The editor opens over the
// field's rectangle with the stored text and the caret where the user clicked; ending the edit
// writes the text back only when it differs from the stored one. The area remembers its scene
// (heading offset and text) when editing begins, and writes nothing when the scene at its index
// is another one by then; nor when the script is read-only, where no editor opens either.
class SVScenePaneEditableArea : public SVScenePaneArea, public SVPeriodicAction {
public:
    SVScenePaneEditableArea(SVScenePane& pane, int sceneIndex, const SVGenericPoint<int>& clickPoint,
                            const SVFontSpec& font);
    ~SVScenePaneEditableArea() override;

    void BeginEditing() override;
    // A one-shot timer of the double-click interval that begins editing if the pane has the focus.
    void StartDelayedEditing() override;
    int GetKind() const override;
    void UpdateEditorFrame() override;
    void EndEditing() override;
    void Commit() override;
    void CloseWithoutCommit() override;

    void TakeAction() override { BeginEditingIfFocused(); }
    bool RunsWhileTyping() const override { return false; }

    virtual void BeginEditingIfFocused();
    virtual bool IsMultiLine() const = 0;
    virtual int GetFieldKind() const = 0;
    virtual void GetEditedText(std::string& out) const;
    virtual void GetEditedAttributedText(SVAttributedString& out) const;

    const SVFontSpec& GetFont() const { return mFont; }
    bool IsTimerArmed() const { return mTimer != nullptr; }

protected:
    SVScene GetScene() const;
    SVGalleyTextEdit* GetEditor() const;
    // Whether the editor is open on this area's field.
    bool IsOpen() const;
    // A field of one line keeps no line breaks: CR, LF and the Unicode line and paragraph
    // separators become blanks.
    static std::string WithoutLineBreaks(std::string text);
    // The text the edit compares with: the stored text (the heading upper-cased).
    virtual std::string GetComparedText() const;
    // Writes the edited text back.
    virtual void WriteBack(const SVAttributedString& edited) = 0;

private:
    void Close();

    std::unique_ptr<SVPeriodicActionInvoker> mTimer;
    SVGenericPoint<int> mClickPoint;
    SVFontSpec mFont;
    // The scene as it was when editing began: its heading offset and text.
    int mOffsetAtBegin = -1;
    std::string mHeadingAtBegin;
    bool mOpen = false;
};
