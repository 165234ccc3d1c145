#pragma once

// Header only: the test executables of the model include it.
#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVDocument.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <memory>

// A running collaboration session over one document, installed for the life of the object: the
// factory reports the document as the session's, and the controller keeps lock 0 with the
// document and the text pane the session's script is shown in. Without a document no session
// runs, but lock 0 can still be set up (a controller left from an earlier session).
class SVTestCollabSession {
public:
    class Controller : public SVCollabControllerBase {
    public:
        const SVCollabLock* FindLock(int lockId) const override
        {
            return lockId == kDocumentControlLock && hasLock ? &lock : nullptr;
        }
        std::uint64_t GetMyUserId() const override { return 1; }

        bool hasLock = true;
        SVCollabLock lock;
    };

    class Factory : public SVCollabFactory {
    public:
        explicit Factory(std::shared_ptr<SVDocument> document) : mDocument(std::move(document))
        {
            controller.lock.document = mDocument;
        }
        bool IsSessionDocument(const SVDocument* document) const override
        {
            return document && document == mDocument.get();
        }
        bool IsInSession() const override { return static_cast<bool>(mDocument); }
        const SVCollabControllerBase* GetController() const override { return &controller; }
        void SetSessionTextPane(SVTextDisplay* pane) override
        {
            if (controller.hasLock)
                controller.lock.textPane = pane;
        }

        Controller controller;

    private:
        std::shared_ptr<SVDocument> mDocument;
    };

    explicit SVTestCollabSession(std::shared_ptr<SVDocument> document)
    {
        auto factory = std::make_unique<Factory>(std::move(document));
        mFactory = factory.get();
        SVCollabFactory::GetInstance(std::move(factory));
    }
    ~SVTestCollabSession() { SVCollabFactory::Reset(); }
    SVTestCollabSession(const SVTestCollabSession&) = delete;
    SVTestCollabSession& operator=(const SVTestCollabSession&) = delete;

    Factory& GetFactory() const { return *mFactory; }
    SVCollabLock& Lock() const { return mFactory->controller.lock; }

private:
    Factory* mFactory;
};

// The session's command delegate of a script text that refuses every token, installed on the text
// for the life of the object; counts the requests it refused.
class SVRefusingCommandDelegate : public SVSPTextCommandDelegate {
public:
    explicit SVRefusingCommandDelegate(SVSPText& text)
        : SVSPTextCommandDelegate(text), mText(text), mBefore(text.GetCommandDelegate())
    {
        text.SetCommandDelegate(this);
    }
    ~SVRefusingCommandDelegate() override { mText.SetCommandDelegate(mBefore); }
    SVRefusingCommandDelegate(const SVRefusingCommandDelegate&) = delete;
    SVRefusingCommandDelegate& operator=(const SVRefusingCommandDelegate&) = delete;

    bool AllowTokenRequest(SVSPTextTokenPublisher*) override
    {
        ++refused;
        return false;
    }

    int refused = 0;

private:
    SVSPText& mText;
    SVSPTextCommandDelegate* mBefore;
};
