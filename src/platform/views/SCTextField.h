#pragma once

#include <QPlainTextEdit>

class QFocusEvent;

// A text field whose height follows its wrapped text while it is being edited: one line keeps its
// resting height, more lines grow it up to five resting heights. Emptying the field or ending the
// editing brings it back to rest. Every change of its height is told as resized, so whoever lays
// it out can make room.
class SCTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMostRestingHeights = 5;

    explicit SCTextField(QWidget* parent = nullptr);

    int RestingHeight() const { return mRestingHeight; }

Q_SIGNALS:
    void resized();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The height of the given number of lines with the field's margins and frame.
    int HeightForLines(double lines) const;
    void FollowText();
    void SetHeight(int height);

    int mRestingHeight = 0;
    int mHeight = 0;
};
