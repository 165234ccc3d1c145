#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "model/boards/SVAttributedItem.h"
#include "model/boards/SVDisplayData.h"
#include "model/boards/base/SVItemControlSpec.h"
#include "model/boards/base/SVItemType.h"
#include "model/boards/base/SVLabelSpec.h"

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SVBoardScript;
class SVGalleyText;
class SVListItem;

// A board item: what one board shows of one list item. Over the display data it keeps a plain
// pointer back to the list item (set when the list item makes it), the item's text labels and
// their in-place controls, which control is active and the text selection inside it, the set of
// attributes it shows, its edge hit tests and its colours from the list item and the theme.
class SVItem : public SVDisplayData, public SVAttributedItem<SVItem> {
public:
    using LabelMap = std::unordered_map<std::string, SVLabelSpec>;
    using ShownAttributes = std::unordered_set<const SVKeyBase*, SVKeyBaseHash>;
    // A selection record nobody has set: start INT_MAX.
    static constexpr SVGenericRange<int> kUnsetSelection{INT_MAX, INT_MAX, false};
    // The distance from an edge within which the edge is hit.
    static constexpr int kEdgeTolerance = 10;

    explicit SVItem(SVItemType type);
    ~SVItem() override;

    SVItemType GetItemType() const { return mType; }
    // The list item's id when it has one, else the id given to Attach.
    const SVUUID& GetID() const override;
    const SVUUID& GetListItemID() const { return GetID(); }

    SVListItem* GetListItem() const { return mListItem; }
    void SetListItem(SVListItem* listItem) { mListItem = listItem; }
    // The board's script, or null.
    SVBoardScript* GetScript() const;

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    // A frame of the border width in the border colour, inset by half of it.
    void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    // The list item's "Color" (the default colour for no colour); black without one.
    SVColor GetBackgroundColor() const override;
    const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect) override;
    // Takes the list item's "IsSelected" first, when it has one.
    void SetLayoutValid() override;

    // Of the Arcway's items: the index of the scene or element it stands for (-1 until set).
    void SetScriptIndex(int index) { mScriptIndex = index; }
    int GetScriptIndex() const { return mScriptIndex; }

    // ---- labels ----
    const LabelMap& GetLabels();
    // The label of the name, made when there is none.
    SVLabelSpec& GetOrAddLabel(const std::string& name) { return mLabels[name]; }
    SVLabelSpec* FindLabel(const std::string& name);
    SVLabelSpec* FindLabelByControlID(int id);
    // The first label whose frame holds the point (item coordinates), or null.
    SVLabelSpec* FindLabelAt(const SVGenericPoint<int>& point);
    int GetControlIDAt(const SVGenericPoint<int>& point);

    // ---- the in-place controls: which one edits, and its text selection ----
    // The control of a text attribute, by the attribute's name; null when it has none.
    void SetControlSpec(const std::string& attribute, const SVItemControlSpec& spec) { mControls[attribute] = spec; }
    const SVItemControlSpec* GetControlSpec(const std::string& attribute) const;
    // -1 when no control is active. Making a control active resets the last valid selection;
    // ending the editing (-1) keeps it and the last active control.
    int GetActiveControlID() const { return mActiveControl; }
    virtual void SetActiveControlID(int id);
    int GetLastActiveControl() const { return mLastActiveControl; }
    bool IsControlActive() const { return mActiveControl != -1; }
    void ActivateFirstControl() { SetActiveControlID(0); }
    // The next (previous) editable label in control-id order, round the labels.
    void ActivateNextControl();
    void ActivatePreviousControl();
    void EndEditing() { SetActiveControlID(-1); }
    // The selection of the active control, kept while the control is not drawn; a selection that
    // is set and not (0, 0) also becomes the last valid one.
    const SVGenericRange<int>& GetSavedSelection() const { return mSelection; }
    void SetSavedSelection(const SVGenericRange<int>& range);
    const SVGenericRange<int>& GetLastValidSelection() const { return mLastValidSelection; }
    void ClearLastValidSelection();

    // The item's shown attributes (on a beat "Title" and/or "Content"). Replacing them marks them
    // changed until the next layout; the caller tells the board (DidUpdateItem).
    void ReplaceAttributes(ShownAttributes attributes);
    const ShownAttributes& GetShownAttributes() const { return mShownAttributes; }
    bool HasAttributesChanged() const { return mAttributesChanged; }

    // The board-view origin of the item dragged to the point (the point itself without a board).
    SVGenericPoint<int> GetDraggedOrigin(const SVGenericPoint<int>& point) const;

    // ---- colours ----
    bool HasDefaultColor() const { return GetBackgroundColor() == GetDefaultColor(); }
    // The current theme's colour of the item's role.
    virtual SVColor GetDefaultColor() const;
    bool ColorDiffersFromTheme() const;
    virtual const std::string& GetColorRoleKey() const;
    const SVColor& GetColor() const { return mColor; }
    void SetColor(const SVColor& color) { mColor = color; }

    // ---- hit tests (item coordinates) ----
    // The sv::display::SVItemEdge bits of the edges near the point, of the edges the item's
    // handles allow.
    int HitTestEdges(const SVGenericPoint<int>& point) const;
    // Edge bits when the item may be resized; 0x40 on an editable label of the active control;
    // else 1 for a fixed size and 2 when it moves.
    int HitTest(const SVGenericPoint<int>& point);
    // The text object behind a multi-line label: the list item's attribute of the label's name
    // when it holds a text (the item kinds whose labels show other texts answer those).
    virtual const SVGalleyText* GetLabelText(const std::string& name) const;
    // Whether the view shows the item through an editor and its snapshot.
    virtual bool HasItemEditor() const { return true; }
    // The boundary-location codes of the item's handles.
    virtual const std::vector<int>& GetResizeHandles() const;
    // The lazy layout: when not valid, SetLayoutValid, and the shown attributes count as seen.
    virtual void UpdateLayout();

    bool IsHidden() const { return !IsVisible(); }
    void SetHidden(bool hidden) { SetVisible(!hidden); }

private:
    void ActivateControlFrom(int start, int step);

    SVItemType mType;
    int mScriptIndex = -1;
    LabelMap mLabels;
    int mActiveControl = -1;
    int mLastActiveControl = -1;
    SVListItem* mListItem = nullptr;
    SVGenericRange<int> mSelection{kUnsetSelection};
    SVGenericRange<int> mLastValidSelection{kUnsetSelection};
    ShownAttributes mShownAttributes;
    bool mAttributesChanged = false;
    std::map<std::string, SVItemControlSpec> mControls;
    SVColor mColor{0xFFFF, 0xFFFF, 0xFFFF};
};
