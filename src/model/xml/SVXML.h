#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

class SVMemObject;
class SVOStream;

// An opaque handle on a node of an XML tree (an element, a text node or the document node). It
// stays valid while its tree lives; it is only kept to put the cursor back later.
struct SVXMLNodeRef;
using SVXMLNodeHandle = SVXMLNodeRef*;

// An attribute of an element as a tree hands it out without copying: views into the tree, valid
// until the tree changes.
struct SVXMLAttribute {
    std::string_view name;
    std::string_view value;
};

// An XML tree with a cursor, the current node: the one object every reader and writer of the
// document format works on. Writers add elements under the current node, step into them and set
// attributes; readers step into named children, read attributes and text and step back out.
// Strings passed in and returned are UTF-8; the parser library stays hidden behind this class.
//
// Node names are element names; a text node is named "#text". Node types follow the DOM
// numbering (1 element, 3 text, 4 CDATA, 9 document).
//
// Not shared between threads while in use; each worker makes its own tree through the factory.
class SVXML {
public:
    static constexpr int kElementNode = 1;
    static constexpr int kTextNode = 3;
    static constexpr int kCDataNode = 4;
    static constexpr int kProcessingInstructionNode = 7;
    static constexpr int kCommentNode = 8;
    static constexpr int kDocumentNode = 9;

    SVXML() = default;
    SVXML(const SVXML&) = delete;
    SVXML& operator=(const SVXML&) = delete;
    virtual ~SVXML() = default;

    // Drops any tree and starts one whose document element has the name; the cursor moves onto
    // that element. No document type is attached.
    virtual void NewDocument(std::string_view rootName) = 0;
    // The whole tree, pretty-printed, serialized into a reserved buffer, then written into the
    // stream from position 0.
    virtual void WriteBuffered(SVOStream& stream) = 0;
    // The bytes WriteBuffered writes, as a string.
    virtual std::string WriteToString() = 0;
    // The whole tree as pretty-printed UTF-8, written into the stream from position 0.
    virtual void Write(SVOStream& stream) = 0;
    // The same at the stream's current position.
    virtual void Append(SVOStream& stream) = 0;
    // Appends an element as the last child of the current node and moves onto it.
    virtual void AddChild(std::string_view name) = 0;
    // Appends a text node (filtered to the characters XML allows) to the current node; the cursor
    // stays.
    virtual void AddText(std::string_view text) = 0;
    // Sets (or replaces) an attribute of the current node when it is an element; the text value
    // is filtered to the characters XML allows.
    virtual void SetAttribute(std::string_view name, std::string_view value) = 0;
    virtual void SetAttribute(std::string_view name, std::int32_t value) = 0;
    virtual void SetAttribute(std::string_view name, std::int64_t value) = 0;
    // Moves onto the parent and returns it; null and no move when there is none. The parent of
    // the document element is the document node.
    virtual SVXMLNodeHandle MoveToParent() = 0;
    virtual bool HasParent() = 0;
    virtual SVXMLNodeHandle GetCurrentNode() = 0;
    virtual void SetCurrentNode(SVXMLNodeHandle node) = 0;
    virtual void RemoveAttribute(std::string_view name) = 0;
    // Removes and frees the first child with the name; false when there is none.
    virtual bool RemoveChild(std::string_view name) = 0;
    // Parses the bytes. On success the new tree replaces this one and the cursor is on its
    // document element; on any failure (not well-formed, too large, too deep) the result is false
    // and the tree and cursor stay as they were. Nothing is fetched and no entity is expanded.
    virtual bool Parse(const SVMemObject& block) = 0;
    // The same for the whole text of a string stream.
    virtual bool Parse(const std::stringstream& stream) = 0;
    // The same for text in memory, read where it lies.
    virtual bool ParseText(std::string_view text) = 0;
    // Why the last parse of this object failed and where ("... at byte N"); empty after a parse
    // that succeeded and before any parse.
    virtual std::string GetParseError() const { return {}; }
    // The first direct child with the name becomes current; false and no move when none has it.
    virtual bool MoveToChild(std::string_view name) = 0;
    virtual bool MoveToFirstChild() = 0;
    // Stays on a current node of that name, else moves to the nearest following sibling of that
    // name, else to the nearest preceding one; false and no move when none has it.
    virtual bool MoveToSibling(std::string_view name) = 0;
    virtual bool MoveToNextSibling(std::string_view name) = 0;
    virtual bool MoveToNextSibling() = 0;
    virtual bool HasAttribute(std::string_view name) = 0;
    virtual bool HasPrecedingSiblingOfType(int nodeType) = 0;
    virtual bool HasPrecedingSibling(std::string_view name) = 0;
    // The text and CDATA children of the current node joined in order; "" when there are none.
    virtual std::string GetText() = 0;
    // The same as a view into the tree, valid until the tree changes, when the current node has at
    // most one text or CDATA child; false, with `out` left empty, when it has more or when this tree
    // cannot hand out views (its callers then ask GetText).
    virtual bool GetTextView(std::string_view& out) {
        out = {};
        return false;
    }
    // The current node's own value ("" for an element).
    virtual std::string GetNodeValue() = 0;
    // The attribute's value; "" when the current node is not an element or lacks it. With narrow
    // set each UTF-16 unit of the value is cut to its low byte. Throws std::runtime_error when
    // there is no current node.
    virtual std::string GetAttribute(std::string_view name, bool narrow = false) = 0;
    // The value's leading decimal integer ("%d" prefix: blanks, a sign, digits); -1 when there is
    // none, when the attribute is missing and when the number overflows.
    virtual std::int32_t GetAttributeInt(std::string_view name) = 0;
    // The same in 64 bits, 0 when there is none.
    virtual std::int64_t GetAttributeLong(std::string_view name) = 0;
    // The current element's attributes in document order, each value as GetAttribute answers it
    // (without narrowing): up to `capacity` of them go to `out`, and `count` learns how many there
    // are (0 for a node that is no element). False, with nothing filled, when this tree cannot
    // hand out views of its values; its callers then ask GetAttribute for each name. Throws
    // std::runtime_error when there is no current node.
    virtual bool ListAttributes(SVXMLAttribute* out, std::size_t capacity, std::size_t& count) {
        (void)out;
        (void)capacity;
        count = 0;
        return false;
    }
    // The number of elements of the whole tree.
    virtual int CountElements() = 0;
    // One step of a depth-first walk: the first child, else the next sibling, else the parent's
    // next sibling. When the last step fails the result is false and the cursor stays on the
    // parent.
    virtual bool MoveToNext() = 0;
    // The document element.
    virtual SVXMLNodeHandle GetRootNode() = 0;
    // A new tree of the same implementation whose document element "root" holds a deep copy of
    // the current node.
    virtual std::unique_ptr<SVXML> CloneCurrent() = 0;
    // Appends to the current node an empty text node, a deep copy of the other tree's current
    // node and another empty text node; the cursor stays. A null tree, or one of another
    // implementation, is ignored.
    virtual void ImportNode(SVXML* other) = 0;
    virtual int GetNodeType() = 0;
    // The current node's name ("#text" for a text node); "" when there is no current node.
    virtual std::string GetNodeName() = 0;
    // The current node's name when it is an element, else "", as a view into the tree, valid
    // until the tree changes; false, with `out` left empty, when this tree cannot hand out views
    // (its callers then ask GetNodeType and GetNodeName).
    virtual bool GetElementNameView(std::string_view& out) {
        out = {};
        return false;
    }

    // Receives a node and what lies below it, in document order: how a tree of one
    // implementation is copied into one of another.
    class Visitor {
    public:
        Visitor() = default;
        Visitor(const Visitor&) = delete;
        Visitor& operator=(const Visitor&) = delete;
        virtual ~Visitor() = default;
        // Once, before the first node.
        virtual void Begin() = 0;
        virtual void StartElement(std::string_view name) = 0;
        // An attribute of the element started last, before anything inside it.
        virtual void Attribute(std::string_view name, std::string_view value) = 0;
        virtual void Text(std::string_view text) = 0;
        virtual void CData(std::string_view text) = 0;
        virtual void EndElement() = 0;
    };
    // Walks the current node (for the document node, its children) with its elements,
    // attributes, text and CDATA; false, with nothing visited, when there is no current node or
    // the implementation cannot walk it.
    virtual bool VisitCurrent(Visitor& visitor) {
        static_cast<void>(visitor);
        return false;
    }
};
