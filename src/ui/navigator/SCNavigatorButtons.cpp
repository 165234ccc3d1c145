/*
 * Derives the look and state of the two navigator buttons from a panel name. PanelNameForType
 * turns a tab type into that name, ConfigureAuxButton gives the auxiliary button its role, and
 * ConfigureAuxButtonState then sets whether it can be pressed. The role comes first, because the
 * checked state for "Tags" takes effect only on a button already made checkable.
 */
#include "ui/navigator/SCNavigatorButtons.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/navigator/SVNavigatorV2.h"
#include "model/tags/SVTagMode.h"

#include <QSignalBlocker>
#include <QToolButton>

#include <map>

namespace sv::navigator {

namespace {

bool IsFrontScriptShared()
{
    const SVCollabFactory::Holder& collab = SVCollabFactory::GetInstance();
    if (!collab || !collab->IsInSession())
        return false;
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    // The front document is looked up only when there is a front script; with no display manager
    // or no front script the answer is false and the buttons stay enabled.
    const SVDocument* front = displays && displays->GetFrontScript() ? displays->GetFrontDocument() : nullptr;
    return front && collab->IsSessionDocument(front);
}

} // namespace

void ConfigureAuxButton(QToolButton& button, const std::string& panelName)
{
    const QSignalBlocker quiet(&button);
    if (panelName == "Tags") {
        button.setVisible(true);
        button.setCheckable(true);
        button.setText(QStringLiteral("Tags"));
        button.setToolTip(QStringLiteral("Turn tags mode on/off"));
    } else if (panelName == "Scenes" || panelName == "Characters") {
        button.setVisible(true);
        // Unchecked while still checkable, since Qt ignores setChecked on a button that is not
        // checkable.
        button.setChecked(false);
        button.setCheckable(false);
        button.setText(QStringLiteral("CSV"));
        button.setToolTip(panelName == "Scenes" ? QStringLiteral("Export scenes table to CSV")
                                                : QStringLiteral("Export character table to CSV"));
    } else {
        button.setVisible(false);
        button.setText(QString());
        button.setToolTip(QString());
    }
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void ConfigureAuxButtonState(QToolButton& button, const std::string& panelName)
{
    button.setEnabled(true);
    if (panelName == "Characters" || panelName == "Scenes") {
        button.setEnabled(!IsFrontScriptShared());
    } else if (panelName == "Tags") {
        button.setEnabled(IsTaggingEnabled());
        // The button mirrors the tag mode here, so toggled must stay silent, or a mere refresh
        // would look like a press.
        const QSignalBlocker quiet(&button);
        button.setChecked(IsTagModeOn());
    }
}

void ConfigureContextButtonState(QToolButton& button)
{
    button.setEnabled(!IsFrontScriptShared());
}

std::string PanelNameForType(const std::string& panelType)
{
    using sv::navigator::v2::SVNavigator;
    static const std::map<std::string, std::string> names = {
        {SVNavigator::kScenesType, "Scenes"},
        {SVNavigator::kScriptNotesType, "ScriptNotes"},
        {SVNavigator::kCharactersType, "Characters"},
        {SVNavigator::kTagsType, "Tags"},
    };
    const auto found = names.find(panelType);
    return found == names.end() ? panelType : found->second;
}

} // namespace sv::navigator
