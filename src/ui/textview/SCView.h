#pragma once

#include "model/textpanes/SVView.h"

#include <QPointer>
#include <QWidget>

// A panel's view as the window layer holds it, over the widget that shows it. The widget may go
// first (its window closed): the view then answers like one without a widget. Destroying the
// view takes the widget out of its parent and deletes it once control is back in the event loop.
// Main thread only.
class SCView : public SVView {
public:
    explicit SCView(QWidget* widget);
    ~SCView() override;

    QWidget* GetWidget() const { return mWidget.data(); }
    // The view controller of a panel that is no text view (the text views answer theirs
    // through their own accessor); null here.
    virtual QObject* GetPanelController() const { return nullptr; }
    // Redraws the widget.
    void Refresh() override;
    // The widget is the focus widget of its active window.
    bool IsFocused() const override;
    bool IsVisible() const override;
    void Hide() override;

protected:
    bool TakeFocus() override;

private:
    QPointer<QWidget> mWidget;
};
