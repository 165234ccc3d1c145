#pragma once

#include <cstdint>

class SVXML;
class SVXMLText;

// The base of the readers of the elements inside a paragraph list: one short-lived reader per
// element, made for the current element, read once (ReadNode) and destroyed. ReadNode takes the
// element apart in a fixed order (progress, attributes, value, apply) and then hands every child
// node, elements and text alike, to a reader its owner's factory makes for it, so that the
// children of an element nobody knows are read as if they stood in its place; a child that is no
// element and has no children is passed by, as the null reader the factory makes for it would
// read it. The cursor ends on the element, also when a child's reader throws.
class SVXMLNodeReader {
public:
    SVXMLNodeReader(SVXMLText& owner, SVXML& xml) : mOwner(owner), mXML(xml) {}
    SVXMLNodeReader(const SVXMLNodeReader&) = delete;
    SVXMLNodeReader& operator=(const SVXMLNodeReader&) = delete;
    virtual ~SVXMLNodeReader();

    virtual void ReadNode();
    // The "Version" of the document's root.
    virtual std::int32_t GetDocumentVersion();
    virtual void ReadValue() = 0;
    virtual void ReadAttributes() = 0;
    // Changes the model with what was read, before the children are read.
    virtual void Apply() = 0;
    // Counts the node; every 20th node of the process posts "Increment Progress" by 20.
    virtual void ReportProgress();

    // The process-wide count of ReportProgress (never reset).
    static std::uint64_t GetProgressCount();

protected:
    // Reads the children of the current element through the owner's factory.
    void ReadChildren();
    // Whether the current node has a child; the cursor stays on the node.
    bool HasChildren() const;

    SVXMLText& GetOwner() const { return mOwner; }
    SVXML& GetXML() const { return mXML; }

private:
    SVXMLText& mOwner;
    SVXML& mXML;
};

// The reader of every node no reader is made for (text nodes and whitespace too): it reads
// nothing of its own and counts nothing, but its children are read.
class SVNullXMLNodeReader : public SVXMLNodeReader {
public:
    using SVXMLNodeReader::SVXMLNodeReader;

    void ReadValue() override {}
    void ReadAttributes() override {}
    void Apply() override {}
    void ReportProgress() override {}
};
