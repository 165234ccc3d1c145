#pragma once

#include <QWidget>

class QLabel;

// The view of a small popup that shows one label; Escape or a click elsewhere closes it.
class SCMarkedTextPopoverVC : public QWidget {
    Q_OBJECT
public:
    explicit SCMarkedTextPopoverVC(QWidget* parent = nullptr);
    QLabel* GetTextLabel() const { return mTextLabel; }

private:
    QLabel* mTextLabel;
};
