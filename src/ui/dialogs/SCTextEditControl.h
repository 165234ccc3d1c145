#pragma once

#include "core/geometry/SVGenericRect.h"
#include "ui/dialogs/SCDisplayItemControl.h"
#include "ui/fields/SVAttributeValueChangeNotificationHandler.h"

#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>

class SCItemControlHost;
class SVUndoRecordingScope;

// A one-line text field that shows and edits one text attribute of a board item in place. It
// holds the item and the value weakly (an expired one makes every operation a no-op) and sits in
// the item's box (the host), which it tells when editing begins and ends. Idle, it shows the
// value shortened with "…" to its width when asked to. The first change of an edit opens the
// edit: a collaboration send hold and one undo step on the item's board (action 1060); Return,
// Tab, Backtab, leaving the field and "document will save" commit the typed text (an untouched
// shortened display changes nothing and records nothing), and committing closes the edit.
// Typing capitalises the first letter of sentences while the preference asks for it. The field
// takes clicks and the focus only while its item is being edited in place. Main thread only.
class SCTextEditControl : public QLineEdit, public SCDisplayItemControl {
    Q_OBJECT

public:
    static constexpr int kTypingAction = 1060;
    static constexpr int kItemIDCode = 1061;
    static constexpr int kAttributeValueCode = 1062;
    static constexpr int kBoardCode = 1067;
    static constexpr double kPlaceholderAlpha = 0.247;

    // What holds outgoing collaboration packets back while an edit is open: the hold lives as long
    // as the answered object. None installed (the collaboration layer installs one): no hold.
    using SendHoldOpener = std::function<std::shared_ptr<void>()>;
    static void SetSendHoldOpener(SendHoldOpener opener);

    // Null when the item has no control spec for the attribute.
    static SCTextEditControl* Create(QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                     const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item,
                                     SCItemControlHost* host, bool shortenWhenIdle = false);
    ~SCTextEditControl() override;

    const SVItemControlSpec* controlSpec() const override;
    const std::string& keyName() const override { return mKeyName; }
    void updateDisplay() override;
    void applyValue() override;
    bool respondToWillSave() const override;
    bool wantsFirstFocus() const override;
    void prepareUndoForItemControl() override;
    int editControlID() const override;
    bool isEditable() const override;
    void setSelectionToEnd() override;
    void setSelectionRange(const SVGenericRange<int>& range) override;
    void setSelectionFromPoint(const SVGenericPoint<int>& point) override;
    std::shared_ptr<SVItem> item() const override { return mItem.lock(); }
    std::shared_ptr<SVValueBase> attributeValue() const override { return mValue.lock(); }
    SVGenericRange<int> getSelectionRange() const override;
    bool isIdle() const override { return mIdle; }

    // Marks the field idle, applies the text, tells the host how the writer left (Return or Tab,
    // Backtab), closes the edit and shows the value again.
    void commitValue(bool returnPressed, bool tabPressed, bool backtabPressed);
    // Whether an edit (send hold and undo step) is open.
    bool isEditOpen() const { return mUndoStep != nullptr; }
    // The text last shown while idle (shortened when asked).
    const std::string& truncatedValue() const { return mTruncatedValue; }

protected:
    SCTextEditControl(QWidget* parent, const std::string& keyName, const std::shared_ptr<SVValueBase>& value,
                      const std::shared_ptr<SVItem>& item, SCItemControlHost* host, bool shortenWhenIdle);
    // Whether the item has a control spec for the attribute (and both are there).
    static bool CanBind(const std::shared_ptr<SVItem>& item, const std::shared_ptr<SVValueBase>& value,
                        const std::string& keyName);
    void Setup(const SVGenericRect<int>& rect);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retrieveValue();
    void setColors();
    void TextEdited();
    void CloseEdit();
    bool acceptsFocus() const;
    void UpdateMouseTransparency();

    std::string mKeyName;
    std::weak_ptr<SVValueBase> mValue;
    std::weak_ptr<SVItem> mItem;
    SCItemControlHost* mHost;
    bool mShortenWhenIdle;
    bool mIdle = true;
    // Set while a commit runs, so leaving the field inside it starts no second one.
    bool mCommitting = false;
    std::string mTruncatedValue;
    std::unique_ptr<SVAttributeValueChangeNotificationHandler<SCTextEditControl>> mObserver;
    std::shared_ptr<void> mSendHold;
    std::unique_ptr<SVUndoRecordingScope> mUndoStep;
};

// A bound text that the writer reads but does not edit: it never commits on a save.
class SCTextStaticControl : public SCTextEditControl {
    Q_OBJECT

public:
    static SCTextStaticControl* Create(QWidget* parent, const SVGenericRect<int>& rect, const std::string& keyName,
                                       const std::shared_ptr<SVValueBase>& value, const std::shared_ptr<SVItem>& item,
                                       SCItemControlHost* host, bool shortenWhenIdle = false);

    bool respondToWillSave() const override { return false; }
    bool isEditable() const override { return false; }

private:
    using SCTextEditControl::SCTextEditControl;
};
