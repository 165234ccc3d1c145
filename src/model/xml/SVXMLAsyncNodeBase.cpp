#include "model/xml/SVXMLAsyncNodeBase.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNewNode.h"

#include <stdexcept>

SVXMLAsyncNodeBase::~SVXMLAsyncNodeBase() {
    // A future of std::async waits for its thread when it is released; what the worker built or
    // threw is dropped with it.
    if (mPending.valid())
        mPending.wait();
}

void SVXMLAsyncNodeBase::Write() {
    SVXMLNewNode node(mXML, GetNodeName());
    WriteContent();
}

void SVXMLAsyncNodeBase::LaunchWriteAsync() {
    // The name and the content writer are taken here, so that the worker needs nothing of the
    // node itself.
    std::future<std::unique_ptr<SVXML>> next =
        std::async(std::launch::async, [name = GetNodeName(), writer = MakeContentWriter()] {
            const auto& factory = SVAbstractSingleton<SVXMLFactory>::GetInstance();
            if (!factory)
                throw std::runtime_error("No XML factory.");
            std::unique_ptr<SVXML> tree = factory->CreateXML();
            tree->NewDocument(name);
            writer(*tree);
            return tree;
        });
    mPending = std::move(next);
}

void SVXMLAsyncNodeBase::FinishWriteAsync() {
    if (!mPending.valid())
        return;
    std::unique_ptr<SVXML> tree = mPending.get();
    mXML.ImportNode(tree.get());
}
