#pragma once

#include "ui/textview/SCGalleyTextViewController.h"

class QAbstractButton;
class SVScript;
class SVSPText;

// The view controller of a script-text panel: besides what every text view controller does, it
// fills the scene placard ("Scene 12" for the scene at the visible focus, the no-scene text
// before the first scene; a click opens Go To Scene), shows the status text, changes the
// element of the selection (also as "performChangeElement", the handler of the Change Element
// menus' items, each standing for the element at its place in its menu), steps through revisions and runs the revision buttons, and keeps
// the element menu (Change Element To, 52000) disabled in a read-only script. Without a script
// text every one of these does nothing.
class SCScriptViewController : public SCGalleyTextViewController {
    Q_OBJECT
public:
    static constexpr int kChangeElementCommand = 52000;
    static constexpr int kMarkRevisedButton = 2200;
    static constexpr int kClearRevisionButton = 2201;
    static constexpr int kNextRevisionButton = 2205;
    static constexpr int kPreviousRevisionButton = 2206;
    // The string resources of the scene placard: the prefix of a scene's number and the text
    // shown where no scene is.
    static constexpr int kScenePlacardPrefixString = 65150;
    static constexpr int kNoScenePlacardString = 65151;

    // With a script text view of its own.
    explicit SCScriptViewController(QWidget* parent = nullptr);
    explicit SCScriptViewController(SCGalleyTextView* textView, QWidget* parent = nullptr);

    // The text as a script text; null otherwise.
    SVSPText* GetScriptText() const;
    // The script of that text; null without one.
    SVScript* GetScript() const;

    // The title the scene placard shows for the text now.
    QString ScenePlacardTitle() const;
    void UpdateScenePlacard(QWidget& placard) override;
    // Shows and enables the placard; a click opens Go To Scene.
    void InitializeScenePlacard(QAbstractButton& button);
    void UpdateStatusText(QLabel& text) override;

    // The selection's paragraphs take the element of the index in the script's element list.
    void PerformChangeElement(int elementIndex);
    // Focuses the text and opens the find window on Go To Scene.
    void PerformGotoSceneCommand();
    // The next or previous revised passage of the front text; nothing without one.
    void NextRevision();
    void PreviousRevision();
    // A revision button by its tag: mark revised and clear revision act on the front script
    // document only; next and previous revision; other tags do nothing.
    void ToolbarRevisionButton(int tag);

    void UpdateCommand(SVCommandUIObject& item) override;
    // A script's tab stops are its elements' indents: its ruler sets none.
    bool HasRulerTabStops() const override { return false; }

private:
    void AddChangeElementAction();
};
