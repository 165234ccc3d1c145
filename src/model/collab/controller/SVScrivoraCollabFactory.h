#pragma once

#include "model/collab/controller/SVCollabContext.h"

#include "core/services/app/SVCollabFactory.h"

#include <memory>

class SVCollabController;

// The program's collaboration factory: one context with its controller, made on first use; the
// core's questions are answered from the controller when there is one, and none of them makes
// it. The platform's factory derives from it for the session questions and the chat window.
class SVScrivoraCollabFactory : public SVCollabFactory {
public:
    SVScrivoraCollabFactory();
    ~SVScrivoraCollabFactory() override;

    // The controller, made by the first call.
    std::shared_ptr<SVCollabController> GetCollabController();
    SVCollabContext& GetContext() { return mContext; }

    bool IsSessionDocument(const SVDocument* document) const override;
    bool IsInSession() const override;
    bool IsHostingSession() const override;
    bool HasControl() const override;
    const SVCollabControllerBase* GetController() const override;
    SVCollabOutgoingQueue* GetOutgoingQueue() const override;
    void SetSessionTextPane(SVTextDisplay* pane) override;
    bool GetSessionUserColor(const std::string& name, SVColor& colour) const override;

private:
    SVCollabContext mContext;
};
