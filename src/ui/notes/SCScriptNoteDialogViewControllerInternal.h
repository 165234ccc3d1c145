#pragma once

// What the parts of the note popover's view controller share (SCScriptNoteDialogViewController*.cpp).
#include "core/text/formats/SVAttributedString.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"

#include <QObject>

// Hands the events of the popover's widgets and of the script's window to the view controller
// while it lives; it outlives the view controller until the event loop's next turn.
class SCScriptNoteDialogViewController::EventRelay : public QObject {
public:
    explicit EventRelay(SCScriptNoteDialogViewController* owner) : mOwner(owner) {}
    void Forget() { mOwner = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return mOwner ? mOwner->HandleEvent(watched, event) : false;
    }

private:
    SCScriptNoteDialogViewController* mOwner;
};

namespace sv::ui::notepopover {

// The text with its formats, for telling whether a body changed.
inline SVAttributedString AttributedTextOf(const SVGalleyText& text)
{
    SVAttributedString attributed;
    text.GetAttributedText(attributed);
    return attributed;
}

} // namespace sv::ui::notepopover
