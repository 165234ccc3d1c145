#pragma once

#include "core/services/display/SVContextMenuItem.h"
#include "platform/commands/SCResponder.h"
#include "platform/graphics/SCBackingImage.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class SCCocoaGalleyTextEdit;
class SCThemeObserver;
class SVAutoSpellCheckerProvider;
class SVFourCharCode;
class SVGraphicsImp;
class SVKeyEvent;

// The view that hosts one small edit field: scene summaries, and the base of the board's text
// control. It turns Qt's events into the field's operations: keys (Tab and Backtab move the focus
// to the next or previous field), input methods (the composition is drawn over the caret and
// changes nothing until its commit, which is typed once), clicks (a single click places the
// caret, a double click selects the word), wheel steps (added up until they make a whole step)
// and focus (the field edits while the view has it; "Text begin editing" and "Text finished
// editing" go to the notification centre, and editingFinished() follows the end). It draws the
// field into its own backing image, so the engine can draw into it outside a paint event.
//
// Its menu items are validated by the field's commands, its context menu offers Cut, Copy and
// Paste, and it takes the current theme's text and page colours whenever the theme changes.
// Shift+Return types a soft return, and the text typed next is not capitalised as a sentence
// start. While the keyboard types Chinese the composition is left to the input method.
class SCSceneSummaryEditView : public QWidget, public SCResponder {
    Q_OBJECT

public:
    static constexpr char kTextBeginEditing[] = "Text begin editing";
    static constexpr char kTextFinishedEditing[] = "Text finished editing";
    static constexpr int kCutCommand = 12;
    static constexpr int kCopyCommand = 13;
    static constexpr int kPasteCommand = 14;
    static constexpr int kDeleteCommand = 15;
    static constexpr int kSelectAllCommand = 16;
    // One wheel step in Qt's eighths of a degree.
    static constexpr int kWheelStep = 120;

    static constexpr char kCutTitle[] = "Cut";
    static constexpr char kCopyTitle[] = "Copy";
    static constexpr char kPasteTitle[] = "Paste";
    static constexpr char kCommandName[] = "command";

    // With a spelling provider the field checks its text while it edits.
    explicit SCSceneSummaryEditView(QWidget* parent = nullptr, SVAutoSpellCheckerProvider* spellingProvider = nullptr);
    ~SCSceneSummaryEditView() override;

    std::shared_ptr<SCCocoaGalleyTextEdit> galleyTextEdit() const { return mField; }
    bool isEnabledForInput() const { return mEnabled; }
    void setEnabledForInput(bool enabled);
    void setEnableFocusRing(bool enabled) { mEnableFocusRing = enabled; }
    // The engine's port over the backing image; null while the view has no size.
    SVGraphicsImp* GetPort();
    const QString& preedit() const { return mPreedit; }

    // The editing commands of the view's menus, over its field; an id no command has does
    // nothing.
    virtual void executeCommand(int commandID);
    // Whether the menu item of the command is enabled: the field's command of the id decides
    // (Cut, Copy and Delete need a selection; an id the field has no command for is disabled).
    virtual bool validateCommand(int commandID);
    // The same for an editing action ("cut:", "copy:", "paste:", "selectAll:", "delete:"); any
    // other action is disabled.
    bool validateAction(const std::string& action);
    // The menu item, toolbar item or segment of the command road: its enabled state.
    virtual bool validateUserInterfaceItem(SVCommandUIObject& item);
    // The road's validation of an item whose action the view implements: the editing actions and
    // the commands by id ("performCommand").
    bool ValidateUserInterfaceItem(SVCommandUIObject& item) override;

    // The text's colours from the current theme: "TextColor" and "PageColor".
    void refreshTheme();

    // The context menu: the editing items, then the spelling section.
    virtual SVContextMenuItem::List getContextMenuItems();
    // Cut and Copy (enabled with a selection), Paste (enabled when the clipboard holds plain or
    // rich text).
    SVContextMenuItem::List getEditingContextMenuItems();
    // The spelling section for the word at the selection (none without a checker).
    SVContextMenuItem::List getSpellCheckerContextMenuItems();
    // Shows the context menu at the point of the view and runs the chosen item's command.
    void handleContextMenu(const QPoint& point);
    // A right click on plain text outside the selection puts the caret at the paragraph's end
    // when it lies there, else selects the word; a click on the selection keeps it.
    void setGalleySelection(const QPoint& point);

Q_SIGNALS:
    void editingFinished();

protected:
    // Called after each edit that an undo step of the owner may follow; nothing here.
    virtual void prepareUndoForItemControl() {}
    // The right click at the point: focus, the selection under the click, then the menu.
    virtual void rightMouseDown(const QPoint& point);
    void finishRightMouseDown(const QPoint& point);
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Whether the general clipboard holds data of the type.
    static bool ClipboardHolds(const SVFourCharCode& type);
    // Runs the work of an event handler or action. An exception (a damaged scrap on the
    // clipboard, say) is logged, with a beep where the writer acted, instead of crossing Qt's
    // event loop, which would end the program.
    static void Guarded(const char* what, bool beep, const std::function<void()>& work);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect CaretRect() const;
    void EnsureBackingImage();
    // Types text as the writer entered it; a composed text (an input method's commit) goes
    // through the typing adjustment first. After a soft return the sentence-start capital is
    // off for this one insertion.
    void InsertTyped(const std::string& text, bool composed);
    void RunKey(const SVKeyEvent& key);

    std::shared_ptr<SCCocoaGalleyTextEdit> mField;
    std::unique_ptr<SCThemeObserver> mThemeObserver;
    SCBackingImage mBacking;
    bool mEnabled = true;
    bool mEnableFocusRing = true;
    bool mSoftReturnPressed = false;
    QString mPreedit;
    int mWheelRemainder = 0;
};
