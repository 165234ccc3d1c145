#pragma once

#include "ui/toolbar/SCToolbarItem.h"

#include <QString>

#include <span>
#include <string>
#include <vector>

class QButtonGroup;

// A toolbar item of segments: a row of checkable buttons in a button group, each segment one
// command. By index, segment i stands for the i-th command id; by tag, each segment carries its
// command id as its id in the group. A click runs the segment's command through the road with
// the segment as the item (its action is the item's, or the menu table's action of the id when
// the item has none).
//
// Validation here is the generic one (the road's ValidateSegments: the application's veto of the
// first command disables the whole control, else the first responder validates each segment);
// the style, alignment, script-view and split items validate in their own ways.
class SCSegmentedControlToolbarItem : public SCToolbarItem {
    Q_OBJECT
public:
    enum class Addressing { kByIndex, kByTag };

    // Segments titled with the labels (or their command ids without labels). The action is the
    // one every segment runs; empty for each segment's own (see SetSegmentActions).
    SCSegmentedControlToolbarItem(SCCommandRoad& road, const QString& name, std::vector<int> ids,
                                  Addressing addressing, std::string action = {}, QObject* parent = nullptr);
    ~SCSegmentedControlToolbarItem() override;

    // The ids of the menu table's toolbar row of the name, in segment order.
    static std::vector<int> TableIDs(const char* name);

    QButtonGroup* GetGroup() const { return mGroup; }
    const std::vector<int>& GetIDs() const { return mIDs; }
    Addressing GetAddressing() const { return mAddressing; }
    // Whether the segments may be on together (text styles); off by default.
    void SetSelectsAny(bool any);
    // The segments' titles (and tool tips), in segment order.
    void SetSegmentTitles(const std::vector<QString>& titles);
    // The actions of the segments, in segment order, for an item without an action of its own.
    void SetSegmentActions(std::vector<std::string> actions) { mSegmentActions = std::move(actions); }

    // Asks the application's veto for the item's command. Vetoed: every segment deselected, the
    // control and its segments disabled, true. Otherwise the control and its segments enabled,
    // false.
    bool IsClipped(SVCommandUIObject& item);
    // Every segment off.
    void DeselectAll();
    void SetAllEnabled(bool enabled);

    void Validate() override;

protected:
    // What a text item shows while the first responder is not a text view.
    struct WithoutText {
        bool disables = true;
        bool deselects = true;
    };
    // The validation of the items of text commands: with a first responder that is not a text
    // view (an SCGalleyTextView or a subclass), the segments are deselected (and, with
    // disablesWithoutText, the control disabled); otherwise, unless the application vetoes the
    // first command (IsClipped), the text view validates each segment in order.
    void ValidateWithTextView(bool disablesWithoutText);
    // The same over the commands in the order given (each a command of the item's segments): the
    // veto asked for the first of them, then the text view validates each in turn, wrapped for
    // its segment in the item's addressing.
    void ValidateWithTextView(std::span<const int> commands, WithoutText withoutText);
    // The segment index a command would have in the item's addressing (-1 by tag).
    int SegmentIndexFor(int position) const { return mAddressing == Addressing::kByIndex ? position : -1; }
    // The UI object of the segment of the command (the whole control by tag).
    SVCommandUIObject CommandItem(int id) const;
    // The UI object of the whole control for the command.
    SVCommandUIObject ControlItem(int id) const;
    // The command of the clicked segment; the script-view item reads it from the control.
    virtual int CommandOfClick(int position) const;
    // Runs the clicked segment's command.
    virtual void SegmentClicked(int position);

private:
    std::vector<int> mIDs;
    Addressing mAddressing;
    std::string mAction;
    std::vector<std::string> mSegmentActions;
    QButtonGroup* mGroup;
};
