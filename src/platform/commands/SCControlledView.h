#pragma once

#include "platform/commands/SCResponder.h"

#include <QWidget>

// A view that places its controller directly after itself in the responder chain, so that the
// controller validates and runs the commands that reach the view before the view's parents,
// the window and the application do.
//
// Setting a controller detaches the former one (the view's next responder becomes the one the
// former controller had), then links the new one after the view and the view's former next
// responder after the controller. While a controller is set, setting the view's next responder
// sets the controller's instead.
class SCControlledView : public QWidget, public SCResponder {
    Q_OBJECT
public:
    explicit SCControlledView(QWidget* parent = nullptr);

    // The controller (not owned; it outlives its link here, or is replaced by null first).
    void SetViewController(SCResponder* controller);
    SCResponder* GetViewController() const { return mController; }

    void SetNextResponder(SCResponder* next) override;

private:
    SCResponder* mController = nullptr;
};
