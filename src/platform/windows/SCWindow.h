#pragma once

#include "core/services/display/SVWindow.h"

#include <QPointer>
#include <QWidget>

#include <string>

class QWidget;

// The core's window over a Qt window (a document window or any other top-level widget). Frames
// cross in the core's bottom-left screen co-ordinates and are kept on the screen when set. The
// window is not owned: its document (or Qt's object tree) deletes it, and from then on, as for an
// SCWindow made without one, every operation works on no window and answers zero, false or empty.
class SCWindow : public SVWindow {
public:
    SCWindow() = default;
    explicit SCWindow(QWidget* window);
    ~SCWindow() override;

    SVGenericRect<int> GetFrame() const override;
    void SetFrame(const SVGenericRect<int>& frame) override;
    // The zero rectangle.
    SVGenericRect<int> GetRestoreFrame() const override;
    // Shows the window and makes it the active window.
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    std::string GetTitle() const override;
    std::int32_t GetShowState() const override;
    void SetShowState(std::int32_t state) override;

    QWidget* GetWidget() const { return mWindow; }
    // Virtual, as every operation that reaches the widget: a document holding an SCWindow calls
    // through the window it was given, so a program without windows never links the widgets.
    virtual void SetNeedsDisplay();
    // The title keeps the place of the edited mark (once there is one), shown while edited.
    virtual void SetTitle(const std::string& title);
    // The title in Unicode normalisation form NFKC; empty without a window.
    virtual std::string GetNormalizedTitle() const;
    // Marks the window as showing an edited document (the title's edited mark), or clears the mark.
    virtual void SetDocumentEdited(bool edited = true);

private:
    QPointer<QWidget> mWindow;
};
