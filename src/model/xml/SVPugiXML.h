#pragma once

#include "model/xml/SVXML.h"

#include <cstddef>
#include <memory>

// The tree over the XML parser library: one parsed or built document and the cursor. The
// library's types stay inside SVPugiXML.cpp.
//
// Parsing keeps whitespace-only text that is an element's only child (a blank "Text" run) and
// tab, line feed and carriage return inside attribute values; it never reads a document type,
// fetches an external entity or expands a declared one (an entity reference stays as its text).
// Every parse is bounded: more than kMaxDocumentBytes bytes, more than kMaxDepth levels of
// elements, or more than one document element, and the bytes are not a document. Names and
// values the parse brings in pass the XML character filter, so invalid UTF-8 reads as U+FFFD.
//
// The writer emits the declaration with encoding "UTF-8" and indents by two spaces.
class SVPugiXML : public SVXML {
public:
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{256} * 1024 * 1024;
    static constexpr int kMaxDepth = 256;

    SVPugiXML();
    ~SVPugiXML() override;

    void NewDocument(std::string_view rootName) override;
    void WriteBuffered(SVOStream& stream) override;
    std::string WriteToString() override;
    void Write(SVOStream& stream) override;
    void Append(SVOStream& stream) override;
    void AddChild(std::string_view name) override;
    void AddText(std::string_view text) override;
    void SetAttribute(std::string_view name, std::string_view value) override;
    void SetAttribute(std::string_view name, std::int32_t value) override;
    void SetAttribute(std::string_view name, std::int64_t value) override;
    SVXMLNodeHandle MoveToParent() override;
    bool HasParent() override;
    SVXMLNodeHandle GetCurrentNode() override;
    void SetCurrentNode(SVXMLNodeHandle node) override;
    void RemoveAttribute(std::string_view name) override;
    bool RemoveChild(std::string_view name) override;
    bool Parse(const SVMemObject& block) override;
    bool Parse(const std::stringstream& stream) override;
    bool ParseText(std::string_view text) override;
    std::string GetParseError() const override { return mParseError; }
    bool MoveToChild(std::string_view name) override;
    bool MoveToFirstChild() override;
    bool MoveToSibling(std::string_view name) override;
    bool MoveToNextSibling(std::string_view name) override;
    bool MoveToNextSibling() override;
    bool HasAttribute(std::string_view name) override;
    bool HasPrecedingSiblingOfType(int nodeType) override;
    bool HasPrecedingSibling(std::string_view name) override;
    std::string GetText() override;
    bool GetTextView(std::string_view& out) override;
    std::string GetNodeValue() override;
    std::string GetAttribute(std::string_view name, bool narrow = false) override;
    std::int32_t GetAttributeInt(std::string_view name) override;
    std::int64_t GetAttributeLong(std::string_view name) override;
    bool ListAttributes(SVXMLAttribute* out, std::size_t capacity, std::size_t& count) override;
    int CountElements() override;
    bool MoveToNext() override;
    SVXMLNodeHandle GetRootNode() override;
    std::unique_ptr<SVXML> CloneCurrent() override;
    void ImportNode(SVXML* other) override;
    int GetNodeType() override;
    std::string GetNodeName() override;
    bool GetElementNameView(std::string_view& out) override;
    bool VisitCurrent(Visitor& visitor) override;

    // Parses bytes in memory (what both Parse forms call).
    bool ParseBytes(const void* bytes, std::size_t size);

private:
    struct Tree;
    std::unique_ptr<Tree> mTree;
    std::string mParseError;
};
