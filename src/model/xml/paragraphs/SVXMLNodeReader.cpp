#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVProgressMessages.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <atomic>
#include <memory>

namespace {

// Loads run on one thread at a time; the counter is atomic only so that a load on another
// thread (a test, a worker) is no data race.
std::atomic<std::uint64_t> gXMLNodeReaderProgress{0};

// Steps back from a child to its parent however the reading of the child ends.
class XMLNodeReaderParentGuard {
public:
    explicit XMLNodeReaderParentGuard(SVXML& xml) : mXML(xml) {}
    XMLNodeReaderParentGuard(const XMLNodeReaderParentGuard&) = delete;
    XMLNodeReaderParentGuard& operator=(const XMLNodeReaderParentGuard&) = delete;
    ~XMLNodeReaderParentGuard() { mXML.MoveToParent(); }

private:
    SVXML& mXML;
};

} // namespace

SVXMLNodeReader::~SVXMLNodeReader() = default;

void SVXMLNodeReader::ReadNode()
{
    ReportProgress();
    ReadAttributes();
    ReadValue();
    Apply();
    ReadChildren();
}

void SVXMLNodeReader::ReadChildren()
{
    if (!mXML.MoveToFirstChild())
        return;
    const XMLNodeReaderParentGuard back(mXML);
    do {
        // A node that is no element and holds nothing (a run's characters, white space, a
        // comment) gets the null reader of every list's factory, which reads nothing; what is
        // left of it is the factory's flush of a held paragraph. Runs that wait keep waiting:
        // nothing reads the text here.
        if (mXML.GetNodeType() != SVXML::kElementNode && !HasChildren()) {
            mOwner.FlushHeldBreak();
            continue;
        }
        const std::unique_ptr<SVXMLNodeReader> reader = mOwner.CreateReader();
        reader->ReadNode();
    } while (mXML.MoveToNextSibling());
}

bool SVXMLNodeReader::HasChildren() const
{
    if (!mXML.MoveToFirstChild())
        return false;
    mXML.MoveToParent();
    return true;
}

std::int32_t SVXMLNodeReader::GetDocumentVersion()
{
    return SVXMLGetDocumentVersion(mXML);
}

void SVXMLNodeReader::ReportProgress()
{
    const std::uint64_t count = gXMLNodeReaderProgress.fetch_add(1) + 1;
    if (count % 20 != 0)
        return;
    const SVProgressMessages::SVIncrementProgressMessage message(std::string(), 20);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
}

std::uint64_t SVXMLNodeReader::GetProgressCount()
{
    return gXMLNodeReaderProgress.load();
}
