#pragma once

#include "model/xml/SVXMLAsyncNodeBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

class SVDocument;

// "Images" of a document: the bytes of every picture the save wrote as a "Picture", once per
// identity, each as an "Image" with "Id", "Length" (the bytes padded to a multiple of 4) and
// "Path" and the bytes in base-85 text. Encoding and decoding run on a bounded set of worker
// threads (no more than the machine's cores), each into buffers of its own; the tree and the
// image store are touched only by the thread that runs the node, in document order.
//
// Reading fills only image entries that this load's "Picture" elements made and that have no
// bytes yet, so a file cannot replace the pictures of another open document; the path is kept
// for display only and never opened. Of two "Image" elements with one identity the last wins. An
// image whose "Length" is negative or above kMaxImageLength is skipped.
class SVXMLImagesNode : public SVXMLAsyncNode<SVXMLImagesNode> {
public:
    static constexpr std::int64_t kMaxImageLength = 256LL * 1024 * 1024;

    SVXMLImagesNode(SVXML& xml, SVDocument& document) : SVXMLAsyncNode<SVXMLImagesNode>(xml, document) {}

    std::string GetNodeName() const override { return "Images"; }
    // One "Image" per noted picture identity whose store entry holds image data, in the order
    // the pictures were written; empties the noted identities.
    void WriteContent() override;
    // Returns once every image read has been stored; "data changed" reaches each filled entry
    // on the main thread.
    void Read() override;

    // The number of worker threads a run of that many images uses.
    static std::size_t GetWorkerCount(std::size_t images);
};
