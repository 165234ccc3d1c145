#pragma once

#include "model/xml/SVXML.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An XML tree that is written while it is built: each element, attribute and text goes straight
// into one reserved buffer as the pretty-printed UTF-8 (declaration, two-space indent, "&#13;"
// for carriage returns) that the tree implementation writes for the same calls, so that a save
// never builds a tree.
//
// Only the writing side exists. The open elements, from the document element down to the
// cursor, stay reachable: their attributes can still be set, read and removed, and moving the
// cursor to one of them closes the elements below it. Everything written and closed is out of
// reach: reading it, moving into it, removing it, cloning and parsing throw NotStreamable, so a
// writer that needs them can fall back to a tree (see SVXMLDocument::Serialise). Errors of
// building (a second document element, text at the document node, a name XML refuses) throw
// as the tree implementation does.
class SVXMLStreamWriter final : public SVXML {
public:
    // What the writer throws for an operation on content written already.
    class NotStreamable : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    // With room for about that many bytes reserved by the first NewDocument.
    explicit SVXMLStreamWriter(std::size_t reserve = 0);
    ~SVXMLStreamWriter() override;

    void NewDocument(std::string_view rootName) override;
    // The finished text: the open elements are closed first, and nothing can be added after.
    void WriteBuffered(SVOStream& stream) override;
    std::string WriteToString() override;
    void Write(SVOStream& stream) override;
    void Append(SVOStream& stream) override;
    // Closes every open element: nothing can be added after. Throws NotStreamable when a move
    // to a node written already was asked while an exception was being thrown (a destructor
    // putting a cursor back), since it could not throw then.
    void Close();

    void AddChild(std::string_view name) override;
    void AddText(std::string_view text) override;
    void SetAttribute(std::string_view name, std::string_view value) override;
    void SetAttribute(std::string_view name, std::int32_t value) override;
    void SetAttribute(std::string_view name, std::int64_t value) override;
    SVXMLNodeHandle MoveToParent() override;
    bool HasParent() override;
    SVXMLNodeHandle GetCurrentNode() override;
    // Only to an open element or the document node.
    void SetCurrentNode(SVXMLNodeHandle node) override;
    void RemoveAttribute(std::string_view name) override;
    bool RemoveChild(std::string_view name) override;
    bool Parse(const SVMemObject& block) override;
    bool Parse(const std::stringstream& stream) override;
    bool ParseText(std::string_view text) override;
    bool MoveToChild(std::string_view name) override;
    bool MoveToFirstChild() override;
    bool MoveToSibling(std::string_view name) override;
    bool MoveToNextSibling(std::string_view name) override;
    bool MoveToNextSibling() override;
    bool HasAttribute(std::string_view name) override;
    bool HasPrecedingSiblingOfType(int nodeType) override;
    bool HasPrecedingSibling(std::string_view name) override;
    std::string GetText() override;
    std::string GetNodeValue() override;
    std::string GetAttribute(std::string_view name, bool narrow = false) override;
    std::int32_t GetAttributeInt(std::string_view name) override;
    std::int64_t GetAttributeLong(std::string_view name) override;
    int CountElements() override;
    bool MoveToNext() override;
    SVXMLNodeHandle GetRootNode() override;
    std::unique_ptr<SVXML> CloneCurrent() override;
    // Writes a copy of the other tree's current node (an element, text, or the document node's
    // children) between two empty texts, as the tree implementation's import does.
    void ImportNode(SVXML* other) override;
    int GetNodeType() override;
    std::string GetNodeName() override;

private:
    class CopyVisitor;

    // An open element: its name, where its start tag's attributes end, whether the start tag is
    // still open (no content yet), and its number (its handle).
    struct Open {
        std::string name;
        std::size_t attributesEnd = 0;
        std::size_t firstAttribute = 0; // index into mAttributes
        std::uintptr_t number = 0;
        bool startTagOpen = true;
    };
    // An attribute of an open element, by offsets into the buffer: ` name="value"` runs from
    // start to end, the escaped value from valueStart to end - 1.
    struct Attribute {
        std::size_t start = 0;
        std::size_t nameLength = 0;
        std::size_t valueStart = 0;
        std::size_t end = 0;
    };

    void StartElement(std::string_view name);
    void WriteText(std::string_view text);
    void WriteCData(std::string_view text);
    void CloseCurrent();
    void CloseStartTag();
    void WritePrefix();
    void Finish();
    void RequireOpen(const char* what) const;
    Attribute* FindAttribute(std::string_view name);
    // Replaces the bytes [at, at + length) with the text and moves every later offset.
    void Splice(std::size_t at, std::size_t length, std::string_view text);
    std::string ValueOf(const Attribute& attribute) const;

    std::string mOut;
    std::size_t mReserve;
    std::vector<Open> mOpen;
    std::vector<Attribute> mAttributes;
    std::uintptr_t mNextNumber = 2; // 1 is the document node
    std::uintptr_t mRootNumber = 0;
    // What goes before the next markup: a line feed, the indent of its depth.
    bool mNewline = false;
    bool mIndent = false;
    bool mStarted = false;
    bool mFinished = false;
    bool mLostCursor = false;
};
