#pragma once

#include "core/kernel/SVUUID.h"
#include "model/plotwall/SVAttributedItem.h"
#include "core/geometry/SVGenericRange.h"
#include "core/text/colors/SVColor.h"
#include "model/plotwall/SVItemControlSpec.h"
#include "model/plotwall/SVItemType.h"

#include <map>
#include <string>

#include <memory>

class SVDisplayBoard;
class SVListItem;

// A board item: what one board shows of one list item. It holds its board weakly and a plain
// pointer back to the list item it shows, which the list item sets when it makes the item.
// (The board-model layer adds the item's geometry, state, controls and drawing.)
class SVItem : public SVAttributedItem<SVItem> {
public:
    explicit SVItem(SVItemType type);
    ~SVItem() override;

    SVItemType GetItemType() const { return mType; }
    const SVUUID& GetID() const { return mID; }

    // The board, held weakly (a board not owned by a shared pointer is not kept).
    void SetBoard(SVDisplayBoard* board);
    std::shared_ptr<SVDisplayBoard> GetBoard() const { return mBoard.lock(); }

    SVListItem* GetListItem() const { return mListItem; }
    void SetListItem(SVListItem* listItem) { mListItem = listItem; }
    // The id of its list item, or its own without one.
    const SVUUID& GetListItemID() const;

    // ---- the state its in-place controls read ----
    // The control of a text attribute, by the attribute's name; null when it has none.
    void SetControlSpec(const std::string& attribute, const SVItemControlSpec& spec) { mControls[attribute] = spec; }
    const SVItemControlSpec* GetControlSpec(const std::string& attribute) const;
    // Whether the item is being edited, and the id of the control that edits it (0 for none).
    bool IsEditing() const { return mEditing; }
    void SetEditing(bool editing) { mEditing = editing; }
    int GetActiveControlID() const { return mActiveControlID; }
    void SetActiveControlID(int id) { mActiveControlID = id; }
    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }
    bool IsEditable() const { return mEditable; }
    void SetEditable(bool editable) { mEditable = editable; }
    bool IsHidden() const { return mHidden; }
    void SetHidden(bool hidden) { mHidden = hidden; }
    // The layout is made again before the item is next drawn.
    void InvalidateLayout() { mLayoutValid = false; }
    bool IsLayoutValid() const { return mLayoutValid; }
    void SetLayoutValid() { mLayoutValid = true; }
    // The selection of its active control, kept while the control is not drawn; unresolved until
    // one is saved.
    const SVGenericRange<int>& GetSavedSelection() const { return mSavedSelection; }
    void SetSavedSelection(const SVGenericRange<int>& range) { mSavedSelection = range; }
    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }

private:
    SVItemType mType;
    SVUUID mID;
    std::weak_ptr<SVDisplayBoard> mBoard;
    SVListItem* mListItem = nullptr;
    std::map<std::string, SVItemControlSpec> mControls;
    bool mEditing = false;
    int mActiveControlID = 0;
    bool mSelected = false;
    bool mEditable = true;
    bool mHidden = false;
    bool mLayoutValid = true;
    SVGenericRange<int> mSavedSelection{0x7fffffff, 0x7fffffff, false};
    SVColor mColor{0xFFFF, 0xFFFF, 0xFFFF};
};
