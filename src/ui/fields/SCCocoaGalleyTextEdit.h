#pragma once

#include "model/fields/SVGalleyTextEdit.h"
#include "model/spelling/SVSpellCheckedTextPane.h"

#include <QPointer>

class SCSceneSummaryEditView;
class SVAutoSpellCheckerProvider;
class SVKeyEvent;

// The small edit field as a Qt view completes it: it draws into its view's backing image, takes
// its geometry from the view's rectangle, keeps the view's scale, routes the view's keys (the
// caret keys to the navigation key handlers, Escape and Tab to its messages, the rest typed) and
// blinks its caret while its view has the focus. It holds only a guarded pointer to its view:
// without one every geometry query answers an empty rectangle and drawing does nothing.
//
// With a spelling provider it checks its text as the writer types while it edits: the provider's
// checker moves to the field's text when editing begins and leaves it, its marks cleared, when
// editing ends. Without a provider nothing is checked.
class SCCocoaGalleyTextEdit : public SVGalleyTextEdit, public SVSpellCheckedTextPane {
public:
    explicit SCCocoaGalleyTextEdit(SCSceneSummaryEditView* view, SVAutoSpellCheckerProvider* spellingProvider = nullptr);
    // Lets go of the checker before the text.
    ~SCCocoaGalleyTextEdit() override;

    void BeginEditing() override;
    void EndEditing() override;
    void StartSpellChecking();
    void StopSpellChecking();

    bool IsEditable() const override { return true; }
    void Invalidate() override;
    // Lays the text out in the view's rectangle (both arguments are ignored) and shows the part
    // inside the margins.
    void UpdateLayout(const SVGenericRect<int>& bounds, bool flag) override;
    void PrepareLayout(const SVGenericRect<int>&) override {}
    // A multi-line field types the key without re-applying the caret's font; a single line types
    // it as every field does.
    void TypeKey(const SVKey& key) override;
    SVGraphics CreateGraphics() override;
    SVPaintSurface GetPaintSurface() override;
    SVGenericRect<int> GetViewRect() const override;
    int GetZoomScale() const override { return mScale; }
    void SetZoomScale(int thousandths) override { mScale = thousandths; }
    // The caret's blink while the view has the focus and the field edits.
    void TakeAction() override;

    // The key router of the view: caret and paging keys move, Escape and Tab send their
    // messages, a key with the command flag is left to the menus, any other key is typed.
    void RouteKey(const SVKeyEvent& event);
    void MouseDownAt(const SVMouseEvent& event);
    void MouseUpAt(const SVMouseEvent& event);
    // Draws the field with graphics over the view's port.
    void DrawInView(bool full);
    // Answers the previous value.
    bool SetIdleEnabled(bool enabled);

private:
    QPointer<SCSceneSummaryEditView> mView;
    SVAutoSpellCheckerProvider* mSpellingProvider;
    bool mIdleEnabled = true;
    int mScale = 1000;
};
