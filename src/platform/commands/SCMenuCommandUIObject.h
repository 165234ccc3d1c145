#pragma once

#include "core/services/commands/SVCommand.h"

class QAction;

// A menu item under validation: a QAction whose data is its command id. Titles lose every "&"
// before they reach the item (core titles mark access letters with it); the title an item answers
// is the one it shows, so an item titled from data answers the data ("R&&D" answers "R&D"). A checkable item shows
// its state as its check mark; an item without one shows it through the image providers, each of
// which answers a QIcon* (or null) that outlives the call. Lives for one validation and does not
// own the action.
class SCMenuCommandUIObject : public SVCommandUIObjectImp {
public:
    explicit SCMenuCommandUIObject(QAction* action) : mAction(action) {}

    void SetTitle(const std::string& title) override;
    std::string GetTitle() const override;
    void SetEnabled(bool) override {}
    void SetState(int state) override;
    void SetChecked(bool checked) override { SetState(checked ? 1 : 0); }
    int GetCommandID() const override;

    QAction* GetAction() const { return mAction; }

private:
    QAction* mAction;
};

namespace sv::platform {
// The title without any "&" ("Turn &On Tracking" → "Turn On Tracking").
std::string StripMnemonics(const std::string& title);
// A title that comes from data (a name, a file), written for a menu: every "&" doubled, so that
// Qt shows it instead of taking it for an access letter.
std::string EscapeMenuTitle(const std::string& title);
// The title as a menu shows it: "&&" is one "&", a lone "&" (an access letter's mark) is dropped.
std::string ShownMenuTitle(const std::string& title);
} // namespace sv::platform
