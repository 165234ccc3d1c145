#pragma once

#include "model/dialogs/SVPopoverHostInterface.h"

#include <QPointer>

class QWidget;

// The popover host over a widget (not owned): its frame in its parent's coordinates, each value
// truncated to an integer; a zero rectangle once the widget has gone.
class SCPopoverHostInterface : public SVPopoverHostInterface {
public:
    explicit SCPopoverHostInterface(QWidget* view) : mView(view) {}

    Rect GetHostFrame() const override;
    QWidget* GetNativeView() const { return mView.data(); }
    QWidget* GetHostView() const { return GetNativeView(); }

private:
    QPointer<QWidget> mView;
};
