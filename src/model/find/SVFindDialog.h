#pragma once

#include "core/geometry/SVGenericRect.h"

#include <string>

class SVFindReplaceDialog;
class SVGotoDialog;

// The application's find window as the menu commands, the text view and the window's controller
// see it: the Find tab and the Go To tab over the find/replace model. The platform layer
// implements the window; this interface holds no search state of its own.
class SVFindDialog {
public:
    // The kinds Show takes: the Find tab, the Go To tab as it was, then the go-to kinds page,
    // scene, paragraph, bookmark, script note, revision and header label.
    enum Kind : int {
        kFindTab = 0,
        kGotoTab = 1,
        kGotoPage = 2,
        kGotoScene = 3,
        kGotoParagraph = 4,
        kGotoBookmark = 5,
        kGotoScriptNote = 6,
        kGotoRevision = 7,
        kGotoLabel = 8,
    };

    SVFindDialog() = default;
    SVFindDialog(const SVFindDialog&) = delete;
    SVFindDialog& operator=(const SVFindDialog&) = delete;
    virtual ~SVFindDialog() = default;

    // Brings the window forward with the tab of the kind; any other kind changes no tab.
    virtual void Show(int kind) = 0;
    // Orders the window out.
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual SVGenericRect<int> GetFrame() const = 0;
    // The find text of the window; empty when the window has no controller.
    virtual std::string GetFindText() const = 0;
    virtual void SetFindText(const std::string& text) = 0;
    // Lets the controller take up the find text it was given.
    virtual void SetupFindReplace() = 0;
    // The model of the Find tab; null while the window has none.
    virtual SVFindReplaceDialog* GetFindReplaceDialog() = 0;
    // The model of the Go To tab; null while the window has none.
    virtual SVGotoDialog* GetGotoDialog() { return nullptr; }

    // Find Next, Replace and Replace All of the Find tab, on its model (nothing without one).
    virtual void Find();
    virtual void Replace();
    virtual void ReplaceAll();
    // Use Selection for Find: the selection of the text the script walker searches, without its
    // trailing tabs, returns and blanks, becomes the find text and is searched for (an empty
    // selection gives an empty find text, still searched). Nothing without such a text.
    void FindSelection();
};
