#pragma once

#include "platform/graphics/SCBackingImage.h"

#include <QString>
#include <QWidget>

#include <memory>

class SCCocoaGalleyTextEdit;
class SVGraphicsImp;

// The view that hosts one small edit field: scene summaries, and the base of the board's text
// control. It turns Qt's events into the field's operations: keys (Tab and Backtab move the focus
// to the next or previous field), input methods (the composition is drawn over the caret and
// changes nothing until its commit, which is typed once), clicks (a single click places the
// caret, a double click selects the word), wheel steps (added up until they make a whole step)
// and focus (the field edits while the view has it; "Text begin editing" and "Text finished
// editing" go to the notification centre, and editingFinished() follows the end). It draws the
// field into its own backing image, so the engine can draw into it outside a paint event.
class SCSceneSummaryEditView : public QWidget {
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

    explicit SCSceneSummaryEditView(QWidget* parent = nullptr);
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
    void executeCommand(int commandID);
    // Whether the menu item of the command is enabled.
    bool validateCommand(int commandID);

Q_SIGNALS:
    void editingFinished();

protected:
    // Called after each edit that an undo step of the owner may follow; nothing here.
    virtual void prepareUndoForItemControl() {}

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

    std::shared_ptr<SCCocoaGalleyTextEdit> mField;
    SCBackingImage mBacking;
    bool mEnabled = true;
    bool mEnableFocusRing = true;
    QString mPreedit;
    int mWheelRemainder = 0;
};
