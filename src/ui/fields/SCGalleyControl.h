#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "ui/fields/SCSceneSummaryEditView.h"
#include "ui/fields/SVAttributeValueChangeNotificationHandler.h"

#include <functional>
#include <memory>
#include <string>

class SCItemControlHost;
class SVColor;
class SVFileSpec;
class SVGalleyText;
class SVGalleyTextEdit;
class SVItem;
class SVValueBase;
struct SVItemControlSpec;

// The text control of a board item: a summary view that edits one text attribute of the item (a
// shared Galley text) in place, at the scale, colours and placeholder of the item's control for
// that attribute. It holds the item and the value weakly: once either is gone it refuses the
// focus and applies nothing. It takes the focus only while its item is being edited, editable
// and selected; until then clicks pass through it to the item box beneath. Tab and Backtab end the
// editing through the item box (the host), which is also told when editing begins and when an
// edit may open an undo step.
//
// The value is a shared Galley text or a script scrap (whose text it edits). An unfocused control
// is drawn as for printing, without its highlight; the control of the item's active editor puts
// back the selection the item saved at its first drawing and saves the selection into the item
// at every drawing. A right click while the application is not active waits 0.25 s for the
// activation before it shows the menu.
class SCGalleyControl : public SCSceneSummaryEditView, public SCCommandValidator {
    Q_OBJECT

public:
    static constexpr char kWritingActivity[] = "Writing Activity";
    static constexpr int kControlCommandContext = 3;
    static constexpr int kInsertImageCommand = 5013;
    static constexpr int kRevertParagraphCommand = 5007;
    static constexpr char kInsertImageTitle[] = "Insert Image...";
    static constexpr char kSeparatorTitle[] = "None";
    // How long a right click waits for the application's activation.
    static constexpr int kRightClickDelay = 250;

    // Null when the item has no control for the attribute or the value holds no Galley text.
    static SCGalleyControl* Create(QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                   const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item,
                                   SCItemControlHost* host, SVAutoSpellCheckerProvider* spellingProvider = nullptr);
    ~SCGalleyControl() override;

    // The item is alive, editable (by its control and by itself) and being edited, and its list
    // item records no "IsSelected" or records it set.
    bool acceptsFocus() const;
    // The control of the item's active editor.
    bool isActiveControl() const;
    // The item's control for the attribute: its id (0 without one), whether it wants the first
    // focus (no without one) and whether it is editable (yes without one).
    int editControlID() const;
    bool wantsFirstFocus() const;
    bool isEditable() const;
    // The caret to the end of the text.
    void setSelectionToEnd();
    // Selects the range; an unresolved range (start 0x7fffffff) changes nothing.
    void setSelectionRange(const SVGenericRange<int>& range);
    // The caret to the text offset at the point of the view.
    void setSelectionFromPoint(const QPoint& point);
    // The relay's calls: a change of the value redraws the control; the control shares the model
    // text, so it applies nothing when the document saves.
    void updateDisplay() { update(); }
    bool respondToWillSave() const { return false; }
    // Marks the newest step of the text's undo manager as the control's and reports the writing
    // (the item, the text and the text's length) to the control's own handlers.
    void applyValue();
    // The scale of the item's control: a factor that is not a positive number counts as 1.0.
    double scaleFactor() const;
    SVGalleyText* galleyText() const { return mText.get(); }
    // The field's placeholder colour: translucent white on a dark item colour, else translucent
    // black.
    void setColors();

    // ---- formatting actions (SCGalleyControlActions.cpp) ----
    static constexpr char kHighlighterColorChanged[] = "Highlighter Color Changed";
    static constexpr char kPlotwallWasEdited[] = "Plotwall Was Edited";
    // Changes the text: true when it changed it.
    using TextFunction = std::function<bool(SVGalleyTextEdit&, SVGalleyText&)>;
    // Runs the function on the field and its text; a change may open the item's undo step. The
    // control is redrawn.
    void performDrawAction(const TextFunction& function);
    void alignLeft();
    void alignCenter();
    void alignRight();
    void alignFull();
    // The alignment of a segment's tag (412 to 415); any other tag changes nothing.
    void changeAlignment(int tag);
    void singleSpace();
    void oneAndOneHalfSpace();
    void doubleSpace();
    void setLeading(int leading);
    void spaceBefore(int lines);
    // Asks for the number of lines.
    void spaceBeforeOther();
    // Toggles the style of the command's tag; at a caret the next typed text takes it.
    void setStyle(int tag);
    void setSize(const std::string& title);
    // Asks for the size.
    void setOtherSize();
    void performSetFont(const std::string& fontName);
    void setTextColor(const SVColor& color);
    // The colour of the palette name; no colour is black.
    void setColor(const std::string& name);
    // Becomes the highlighter's colour ("Highlighter Color Changed" is posted first), then colours
    // the selection's background.
    void setHighlightColor(const SVColor& color);
    void textBackgroundColor(const std::string& name);
    // The colour panel, starting from the selection's text colour; a cancelled panel changes
    // nothing.
    void setCustomColor();
    // The same for the highlight, starting from the selection's background colour.
    void textCustomBackgroundColor();
    void insertImage(const SVFileSpec& file);
    // Asks for an image file and inserts it.
    void insertImage();
    void toggleTextInvisibles();
    void toggleHiddenTextRuns();
    void toggleCase();
    // "Plotwall Was Edited" before the edit.
    void pasteFromMenu();
    void cutFromMenu();
    // Insert Image asks for a file; Cut and Paste post "Plotwall Was Edited" first; the rest as
    // the summary view runs them.
    void executeCommand(int commandID) override;
    // Cut, Copy and Paste, a separator, "Insert Image...", then the spelling section.
    SVContextMenuItem::List getContextMenuItems() override;

    // ---- validation (SCGalleyControlValidation.cpp) ----
    // Paste while the clipboard holds plain text or a text scrap; any other item through the
    // control's own validation.
    bool validateUserInterfaceItem(SVCommandUIObject& item) override;
    // Nothing while the control has no focus; Insert Image and Revert Paragraph always; the rest
    // as validateUserInterfaceItem.
    bool validateMenuItem(SVCommandUIObject& item);
    bool validateCommand(int commandID) override;
    // The road's validation: a menu item as validateMenuItem, any other item as
    // validateUserInterfaceItem.
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;
    // The format commands against the selection of the text (enabled state, check mark, title);
    // an id they do not know goes to the field's commands.
    void UpdateCommand(SVCommandUIObject& item) override;

protected:
    void prepareUndoForItemControl() override;
    void rightMouseDown(const QPoint& point) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The item's active control shows its highlight once it has its frame.
    void resizeEvent(QResizeEvent* event) override;
    // While focused, the resize cursor over the handles of the text's images.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    SCGalleyControl(QWidget* parent, const SVGenericRect<int>& rect, std::string keyName,
                    const std::shared_ptr<SVValueBase>& value, std::shared_ptr<SVGalleyText> text,
                    const std::shared_ptr<SVItem>& item, SCItemControlHost* host,
                    SVAutoSpellCheckerProvider* spellingProvider);
    const SVItemControlSpec* controlSpec() const;
    void UpdateMouseTransparency();
    // The first drawing of the item's active control puts back the item's saved selection; every
    // drawing of it saves the selection into the item.
    void SyncSavedSelection(SVItem& item);

    std::string mKeyName;
    std::weak_ptr<SVValueBase> mValue;
    std::shared_ptr<SVGalleyText> mText;
    std::weak_ptr<SVItem> mItem;
    SCItemControlHost* mHost;
    bool mDrawn = false;
    std::unique_ptr<SVAttributeValueChangeNotificationHandler<SCGalleyControl>> mRelay;
};
