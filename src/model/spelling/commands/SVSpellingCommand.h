#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/commands/SVCommand.h"

#include <string>

class SVSpellCheckedTextPane;
class SVTextInterface;
class SVTextPane;

// The base of the commands of the spelling menu: the pane the menu was built in, as the
// spell-checked pane that remembers the menu's word range (null when the pane is not one), and the
// pane's text; neither is owned. The commands read the word range when they run.
class SVSpellingCommand : public SVCommandImp {
public:
    static constexpr char kDocModified[] = "Doc Modified";

    explicit SVSpellingCommand(SVTextPane* pane);

    // Enables the item while the command can do its work; answers true.
    bool Update(SVCommandUIObject& uiObject) override;

    SVSpellCheckedTextPane* GetSpellPane() const { return mSpellPane; }
    SVTextInterface* GetText() const { return mText; }

    // The command of a spelling-menu id for the pane: 1250 to 1259 the suggestion of index
    // id - 1250, 10000 to 10004 the fixing commands; empty for any other id.
    static SVCommand Make(int commandID, SVTextPane& pane);
    // Adds the spelling-menu ids to the table every text pane's factory shares.
    static void AddToTextPanes();

protected:
    // Whether the command changes the text (and so waits for an editable one).
    virtual bool ChangesText() const { return false; }
    // A pane and a text, and an editable text for a command that changes it.
    bool MayRun() const;
    // The range the pane's menu was built for.
    SVGenericRange<int> GetMenuWordRange() const;
    // Whether the range is a non-empty stretch of the text as it is now (the text may have changed
    // since the menu was built).
    bool IsWithinText(const SVGenericRange<int>& range) const;
    // The text of the range as the menu read it.
    std::string TextOf(const SVGenericRange<int>& range) const;
    // The spelling tag of the pane's text (0 when it keeps none).
    long GetDocumentTag() const;
    SVTextPane* GetPane() const { return mPane; }

private:
    SVTextPane* mPane;
    SVSpellCheckedTextPane* mSpellPane;
    SVTextInterface* mText;
};
