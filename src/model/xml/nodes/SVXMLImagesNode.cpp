#include "model/xml/nodes/SVXMLImagesNode.h"

#include "core/kernel/SVUUID.h"
#include "model/galleytext/embeds/SVImageBase.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"
#include "model/xml/SVBase85.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLWrittenPictureIds.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// Runs work(i) for every i below count on up to `workers` threads and returns when all have
// finished. The first exception a task threw is rethrown after the join; a thread that cannot be
// started throws std::system_error once the started ones are joined.
void RunOnImageWorkers(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    std::mutex failureMutex;
    const auto run = [&] {
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::scoped_lock lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers);
    try {
        for (std::size_t t = 0; t < workers; ++t)
            threads.emplace_back(run);
    } catch (...) {
        failed = true;
        for (std::thread& thread : threads)
            thread.join();
        throw;
    }
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<SVImageBase> FindImageEntry(const SVUUID& id) {
    if (id.is_nil())
        return nullptr;
    return std::dynamic_pointer_cast<SVImageBase>(SVLinkedDataRegistry::GetInstance().Find(id));
}

struct ImageToWrite {
    SVUUID id;
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::string text;
};

struct ImageRead {
    SVUUID id;
    std::int64_t length = -1;
    std::string path;
    // The text as a view into the tree, or a copy when the tree cannot hand out one.
    std::string_view view;
    std::string text;
    bool copied = false;
    std::vector<std::uint8_t> bytes;
    bool decode = false;
};

SVUUID ImageIdentity(const std::string& text) {
    SVUUID id = SVUUID::Nil();
    if (!text.empty() && !SVUUID::FromString(text, id))
        id = SVUUID::Generate();
    return id;
}

} // namespace

std::size_t SVXMLImagesNode::GetWorkerCount(std::size_t images) {
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::min(cores, images);
}

void SVXMLImagesNode::WriteContent() {
    std::vector<ImageToWrite> images;
    for (const SVUUID& id : sv::xml::TakeWrittenPictureIds()) {
        const std::shared_ptr<SVImageBase> entry = FindImageEntry(id);
        if (!entry)
            continue;
        images.push_back({id, entry->GetPath(), entry->GetBytes(), {}});
    }
    RunOnImageWorkers(images.size(), GetWorkerCount(images.size()), [&](std::size_t i) {
        ImageToWrite& image = images[i];
        sv::xml::EncodeBase85(image.bytes.data(), image.bytes.size(), image.text);
    });
    for (const ImageToWrite& image : images) {
        mXML.AddChild("Image");
        mXML.SetAttribute("Id", image.id.ToString());
        mXML.SetAttribute("Length", static_cast<std::int64_t>(sv::xml::Base85PaddedLength(image.bytes.size())));
        mXML.SetAttribute("Path", image.path);
        mXML.AddText(image.text);
        mXML.MoveToParent();
    }
}

void SVXMLImagesNode::Read() {
    std::vector<ImageRead> images;
    {
        const SVXMLReadNode node(mXML, "Images");
        if (!node.Exists())
            return;
        if (mXML.MoveToChild("Image")) {
            do {
                ImageRead image;
                image.id = ImageIdentity(mXML.GetAttribute("Id"));
                image.length = mXML.GetAttributeInt("Length");
                image.path = mXML.GetAttribute("Path");
                image.copied = !mXML.GetTextView(image.view);
                if (image.copied)
                    image.text = mXML.GetText();
                images.push_back(std::move(image));
            } while (mXML.MoveToNextSibling("Image"));
            mXML.MoveToParent();
        }
    }
    // Of several images with one identity only the last is decoded.
    std::unordered_map<SVUUID, std::size_t, SVUUIDHash> last;
    for (std::size_t i = 0; i < images.size(); ++i)
        last[images[i].id] = i;
    std::vector<std::size_t> work;
    for (std::size_t i = 0; i < images.size(); ++i) {
        ImageRead& image = images[i];
        image.decode = last[image.id] == i && image.length >= 0 && image.length <= kMaxImageLength;
        if (image.decode)
            work.push_back(i);
    }
    RunOnImageWorkers(work.size(), GetWorkerCount(work.size()), [&](std::size_t w) {
        ImageRead& image = images[work[w]];
        // The tree is not touched while the workers read its text.
        image.bytes = sv::xml::DecodeBase85(image.copied ? std::string_view(image.text) : image.view,
                                            static_cast<std::size_t>(image.length));
        image.text.clear();
        image.text.shrink_to_fit();
    });
    for (const std::size_t i : work) {
        ImageRead& image = images[i];
        const std::shared_ptr<SVImageBase> entry = FindImageEntry(image.id);
        if (!entry || entry->HasBytes())
            continue;
        entry->SetData(std::move(image.path), std::move(image.bytes));
        entry->DataChanged(image.id);
    }
}
