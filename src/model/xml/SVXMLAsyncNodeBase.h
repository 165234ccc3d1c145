#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

class SVDocument;
class SVScript;
class SVXML;

// Base of the document nodes that can be written in two ways: straight into the document's tree
// (Write), or on a worker thread into a tree of their own that is grafted into the document's
// tree afterwards (LaunchWriteAsync, then FinishWriteAsync with the cursor at the same place).
// Reading is always synchronous. The model a node writes from must stay unchanged between the
// launch and the finish; a node destroyed while a write is pending waits for its worker and
// discards the worker's tree.
class SVXMLAsyncNodeBase {
public:
    explicit SVXMLAsyncNodeBase(SVXML& xml) : mXML(xml) {}
    SVXMLAsyncNodeBase(const SVXMLAsyncNodeBase&) = delete;
    SVXMLAsyncNodeBase& operator=(const SVXMLAsyncNodeBase&) = delete;
    virtual ~SVXMLAsyncNodeBase();

    // The node's element name.
    virtual std::string GetNodeName() const = 0;
    // A new element of that name under the current node, filled by WriteContent; the cursor
    // comes back.
    virtual void Write();
    // Writes the element's attributes and children with the cursor on the element.
    virtual void WriteContent() {}
    virtual void Read() = 0;
    // Starts building the element on a new thread and returns at once; throws std::system_error
    // when no thread can be started (a write pending before then stays pending). A write
    // pending before is waited for and dropped.
    virtual void LaunchWriteAsync();
    // Waits for the launched element and appends it to the document tree's current node (with
    // an empty text node before and after it); rethrows what the worker threw, leaving the tree
    // unchanged. Nothing happens when no write is pending.
    virtual void FinishWriteAsync();
    // Writes the content into another tree, through a node of the same class over it.
    virtual void WriteContentInto(SVXML& xml) { MakeContentWriter()(xml); }

    bool IsWritePending() const { return mPending.valid(); }

protected:
    using ContentWriter = std::function<void(SVXML&)>;
    // What WriteContentInto does, as a function that holds only the model: the worker runs it
    // without touching this node, which may be being destroyed while the worker still runs.
    virtual ContentWriter MakeContentWriter() const = 0;

    SVXML& mXML;

private:
    std::future<std::unique_ptr<SVXML>> mPending;
};

// The class between the base and a node T that writes a model of type Model: it keeps the model
// (borrowed) and makes the second node over another tree. T is constructed from (tree, model).
template <class T, class Model>
class SVXMLModelAsyncNode : public SVXMLAsyncNodeBase {
public:
    SVXMLModelAsyncNode(SVXML& xml, Model& model) : SVXMLAsyncNodeBase(xml), mModel(model) {}

protected:
    ContentWriter MakeContentWriter() const override {
        Model* model = &mModel;
        return [model](SVXML& xml) {
            T node(xml, *model);
            node.WriteContent();
        };
    }

    Model& mModel;
};

// The nodes of the script (display boards, list items) and of the core document (images).
template <class T>
using SVXMLScriptAsyncNode = SVXMLModelAsyncNode<T, SVScript>;
template <class T>
using SVXMLAsyncNode = SVXMLModelAsyncNode<T, SVDocument>;
