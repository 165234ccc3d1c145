/*
 * Tests an element that is written on a worker thread and then grafted into a document tree.
 * AsyncTestNode writes a short list described by AsyncTestModel; LaunchWriteAsync starts the work,
 * and FinishWriteAsync waits for it and adds the element at the cursor, or rethrows what the
 * writer threw. The plain Write gives the reference result. The node works on the caller's model,
 * so the model has to outlive it.
 */
#include "XMLTestText.h"

#include "model/xml/SVXMLAsyncNodeBase.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLNewNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// What the test node writes: a few items, or an exception; slow on request.
struct AsyncTestModel {
    int items = 3;
    bool fail = false;
    // Atomic because the worker sets it and the test thread reads it. It is set last, so true
    // means that the whole content was written.
    std::atomic<bool> finished{false};
    int delayMs = 0;
};

class AsyncTestNode : public SVXMLModelAsyncNode<AsyncTestNode, AsyncTestModel> {
public:
    using SVXMLModelAsyncNode::SVXMLModelAsyncNode;
    std::string GetNodeName() const override { return "ListItems"; }
    void WriteContent() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(mModel.delayMs));
        mXML.SetAttribute("Count", std::int32_t{mModel.items});
        for (int i = 0; i < mModel.items; ++i) {
            SVXMLNewNode item(mXML, "ListItem");
            item.SetAttribute("n", std::int32_t{i});
            // Throwing at the second item leaves a half-written element, which must not reach the
            // tree.
            if (mModel.fail && i == 1)
                throw std::runtime_error("content writer failed");
        }
        mModel.finished = true;
    }
    void Read() override {}
};

// Gives two elements, the document element and "Content", with the cursor on the first; the counts
// below start from these two.
std::unique_ptr<SVXML> NewDocumentTree() {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    xml->NewDocument("Scrivora");
    xml->AddChild("Content");
    xml->MoveToParent();
    return xml;
}

// The element as text, wherever it stands.
std::string ElementText(SVXML& xml) {
    xml.SetCurrentNode(xml.GetRootNode());
    if (!xml.MoveToChild("ListItems"))
        return {};
    // The clone holds just this element, so its text does not depend on what stands around it in
    // the tree.
    auto clone = xml.CloneCurrent();
    std::string text = WriteXMLText(*clone);
    xml.SetCurrentNode(xml.GetRootNode());
    return text;
}

TEST(SVXMLAsyncNodeBaseTest, AsynchronousWriteMatchesTheSynchronousOne) {
    AsyncTestModel model;
    auto direct = NewDocumentTree();
    AsyncTestNode(*direct, model).Write();
    EXPECT_EQ(direct->GetNodeName(), "Scrivora");

    auto grafted = NewDocumentTree();
    {
        AsyncTestNode node(*grafted, model);
        node.FinishWriteAsync(); // nothing pending
        EXPECT_EQ(grafted->CountElements(), 2);
        node.LaunchWriteAsync();
        EXPECT_TRUE(node.IsWritePending());
        node.FinishWriteAsync();
        EXPECT_FALSE(node.IsWritePending());
        node.FinishWriteAsync(); // used up
    }
    EXPECT_EQ(grafted->GetNodeName(), "Scrivora");
    EXPECT_EQ(grafted->CountElements(), direct->CountElements());
    EXPECT_FALSE(ElementText(*direct).empty());
    EXPECT_EQ(ElementText(*grafted), ElementText(*direct));
    // Grafted as the last child of the document element, after "Content".
    grafted->SetCurrentNode(grafted->GetRootNode());
    ASSERT_TRUE(grafted->MoveToChild("ListItems"));
    EXPECT_TRUE(grafted->HasPrecedingSibling("Content"));
}

TEST(SVXMLAsyncNodeBaseTest, TheElementGoesWhereTheCursorIsAtTheFinish) {
    AsyncTestModel model;
    auto tree = NewDocumentTree();
    AsyncTestNode node(*tree, model);
    node.LaunchWriteAsync();
    // The cursor moves after the launch, so the element lands in "Content" only if its place is
    // taken at the finish.
    ASSERT_TRUE(tree->MoveToChild("Content"));
    node.FinishWriteAsync();
    EXPECT_EQ(tree->GetNodeName(), "Content");
    EXPECT_TRUE(tree->MoveToChild("ListItems"));
}

TEST(SVXMLAsyncNodeBaseTest, AWorkerExceptionComesBackAndTheTreeStaysUnchanged) {
    AsyncTestModel model;
    model.fail = true;
    auto tree = NewDocumentTree();
    AsyncTestNode node(*tree, model);
    node.LaunchWriteAsync();
    EXPECT_THROW(node.FinishWriteAsync(), std::runtime_error);
    EXPECT_EQ(tree->CountElements(), 2);
    EXPECT_FALSE(node.IsWritePending());
}

TEST(SVXMLAsyncNodeBaseTest, DestroyingAPendingNodeWaitsForTheWorkerAndAddsNothing) {
    AsyncTestModel model;
    // The delay makes it likely that the node is destroyed while the worker is still busy.
    model.delayMs = 50;
    auto tree = NewDocumentTree();
    {
        AsyncTestNode node(*tree, model);
        node.LaunchWriteAsync();
    }
    EXPECT_TRUE(model.finished);
    EXPECT_EQ(tree->CountElements(), 2);

    // A second launch waits for and drops the first.
    model.finished = false;
    AsyncTestNode node(*tree, model);
    node.LaunchWriteAsync();
    node.LaunchWriteAsync();
    node.FinishWriteAsync();
    // Two elements from the start, the list, and its three items make 6; grafting both launches
    // would give 10.
    EXPECT_EQ(tree->CountElements(), 2 + 1 + model.items);
}

} // namespace
