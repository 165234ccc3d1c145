#pragma once

#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QPointer>

// The Qt window of the title-page editor. It knows the place of its text view (the widget the
// editor's text view is laid into), which it does not own: its layout does.
class SCTitlePageWindow : public SCScrivoraDocumentWindow {
    Q_OBJECT
public:
    explicit SCTitlePageWindow(QWidget* parent = nullptr);
    ~SCTitlePageWindow() override;

    QWidget* GetTextView() const { return mTextView.data(); }
    void SetTextView(QWidget* view) { mTextView = view; }

private:
    QPointer<QWidget> mTextView;
};
