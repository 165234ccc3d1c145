#pragma once

#include "core/services/notify/SVMessageHandler.h"
#include "ui/fields/SCSceneSummaryEditView.h"
#include "ui/panes/SCSceneCellField.h"

#include <QPlainTextEdit>

class SCIndexCardCellView;

// The heading of an index card: typed in capitals, the caret kept; Return and the end of its
// edit write it back.
class SCIndexSceneHeadingTextField : public SCSceneCellField {
    Q_OBJECT
public:
    explicit SCIndexSceneHeadingTextField(SCIndexCardCellView& parentCell);
};

// The summary of an index card. It takes the focus only in summary mode and while its card is
// selected (the grid keeps it otherwise); Tab asks for the next field, Shift+Tab goes to the
// card's heading; typing marks the document modified; the end of its edit collapses the
// selection to the start.
class SCIndexSummaryTextView : public SCSceneSummaryEditView {
    Q_OBJECT
public:
    explicit SCIndexSummaryTextView(SCIndexCardCellView& parentCell);
    ~SCIndexSummaryTextView() override;
    SCIndexCardCellView& GetParentCell() const { return mParentCell; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Hears the field's edits.
    class Typing : public SVMessageHandler {
    public:
        explicit Typing(SCIndexCardCellView& cell);
        void HandleMessage(const SVMessage& message) override;

    private:
        SCIndexCardCellView& mCell;
    };

    SCIndexCardCellView& mParentCell;
    Typing mTyping;
};

// The script text of an index card: read only, never focused; clicks and the wheel belong to
// the grid.
class SCIndexScriptTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SCIndexScriptTextView(QWidget* parent);
};
