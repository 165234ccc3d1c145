#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/services/display/SVContextMenuItem.h"

#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>

class QMenuBar;
class QPoint;
class QWidget;
class SCCommandRoad;
class SCGalleyTextPP;

// The menu of a secondary click in a script or rich text view: the enabled items of the Edit menu,
// the element list, the insertion commands, the character extensions, the spelling entries and
// up to ten synonyms of the selected word (its thesaurus), built on the spot for that view's pane.
//
// The chosen entry runs by the menu's own rules when it is one of the menu's own (an element, a
// synonym, an extension), so that an id the menu shares with another command (the
// first elements and the outline editor's send and refresh) never runs that command; any other
// entry runs through the command road, validated again first (the application's veto, then the
// responder), or, for the pane's own commands (the spelling fixes), through the pane's command
// factory after the application's veto and the command's own validation. The insertion and
// extension entries are offered only when they validate.
//
// The Edit menu (-4) and the Script menu (-7) come from the view's window's menu bar, the road
// from that menu bar (sv::ui::menus::GetMenuBarRoad): without them their entries are missing.
// Made for one click and used once. Main thread only.
class SCScriptContextMenu {
public:
    static constexpr std::int32_t kUndoCommand = 11;
    static constexpr std::int32_t kRedoCommand = 28;
    static constexpr std::int32_t kInsertScriptNoteCommand = 2400;
    static constexpr std::int32_t kInsertNonSpeakingCommand = 1211;
    static constexpr std::int32_t kInsertImageCommand = 5013;
    static constexpr std::int32_t kChangeElementCommand = 52000;
    static constexpr std::int32_t kFirstExtensionCommand = 1505;
    static constexpr std::int32_t kLastExtensionCommand = 1509;
    static constexpr std::int32_t kSynonymsCommand = 1273;
    static constexpr int kMaxSynonyms = 10;
    static constexpr char kCommandName[] = "command";
    static constexpr char kPopupName[] = "popup";
    static constexpr char kThesaurusName[] = "thesaurus";
    static constexpr char kColorName[] = "color";

    // The locations are in the view's coordinates; the view shows the pane. Neither the pane nor
    // the view is owned; a view that goes away takes the menu's view-bound entries with it.
    SCScriptContextMenu(const SVGenericPoint<int>& menuLocation, const SVGenericPoint<int>& clickLocation,
                        SCGalleyTextPP& pane, QWidget& view);

    // Selects the word under the click, or puts the caret at the end of the paragraph clicked at
    // its end; nothing in a read-only text or off plain text (the selection, an embedded object,
    // outside the text's area).
    void PrepareSelection();
    // Moves both locations by the delta, redraws the pane, builds the entries, shows them and
    // performs the choice; nothing once the view is gone.
    void Show(const std::optional<SVGenericPoint<int>>& delta = std::nullopt);
    SVContextMenuItem::List BuildItems();
    void TrackAndPerform(const SVContextMenuItem::List& items);
    // Performs a chosen entry as the menu does; an entry nothing performs is ignored.
    void Perform(const SVContextMenuItem& chosen);

    const SVGenericPoint<int>& GetMenuLocation() const { return mMenuLocation; }

private:
    void AppendEditItems(SVContextMenuItem::List& items) const;
    void AppendElementMenu(SVContextMenuItem::List& items);
    void AppendInsertItems(SVContextMenuItem::List& items) const;
    void AppendExtensionItems(SVContextMenuItem::List& items) const;
    void AppendSynonymItems(SVContextMenuItem::List& items, std::string word) const;
    // Validates the main menu's item of the id in the menu of the tag; its title (access letters
    // taken out) when it is enabled, none when it is disabled or missing.
    std::optional<std::string> EnabledTitle(int menuTag, int commandID) const;
    bool PerformOwnEntry(const SVContextMenuItem& chosen);
    bool PerformPaneCommand(int commandID);
    bool IsBlocked(int commandID) const;
    bool IsScriptText() const;
    QMenuBar* GetMenuBar() const;
    SCCommandRoad* GetRoad() const;

    SVGenericPoint<int> mMenuLocation;
    SVGenericPoint<int> mClickLocation;
    SCGalleyTextPP* mPane;
    QPointer<QWidget> mView;
    std::int32_t mElementBound = 0;
};

namespace sv::ui::menus {
// The context menu of the pane shown in the view, for a secondary click at the global point:
// prepares the selection now, then shows the menu and performs the choice from the event loop,
// after the current event.
void ShowScriptContextMenu(SCGalleyTextPP& pane, QWidget& view, const QPoint& globalPoint);
} // namespace sv::ui::menus
