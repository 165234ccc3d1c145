/*
 * Maps notification names to handlers and runs them from Notify, behind a stack of gates kept in
 * the state object. The constructor registers two handlers that push and pop gates, five that pass
 * a notification on as a usage event, and one that recognises documents opened from built-in
 * templates. That last one posts a new analytics message through the same notification centre. The
 * destructor takes the observer out of the centre again.
 */
#include "model/app/SVFeatureObserver.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <deque>
#include <filesystem>
#include <system_error>

namespace {

constexpr char kWritingActivity[] = "Writing Activity";
constexpr char kNewDocumentCreated[] = "New Document Created";
constexpr char kTemplateExtension[] = ".svxt";

// The last entry decides whether ordinary handlers run. The deque starts with one open gate, so
// back() is valid from the first notification on.
class SVFeatureObserverStateImp : public SVScrivoraApp::SVFeatureObserver::SVFeatureObserverState {
public:
    std::deque<bool> gates{true};
};

// Resolves links and relative parts so that two spellings of a folder compare equal. A path that
// can't be resolved, such as a missing folder, gives an empty path instead of an exception.
std::filesystem::path Canonical(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path() : canonical;
}

// The identity of the opened document's text: the sender is the document or its script.
const SVUUID* TextIdentity(SVSubject* sender) {
    if (const auto* document = dynamic_cast<const SVGalleyDocument*>(sender))
        return document->GetMultiPageText() ? &document->GetMultiPageText()->GetUUID() : nullptr;
    if (const auto* script = dynamic_cast<const SVScript*>(sender))
        return script->GetText() ? &script->GetText()->GetUUID() : nullptr;
    return nullptr;
}

void TrackNotification(const SVNotification& notification) {
    TrackUsageEvent(notification.GetName(), notification.GetInfo());
}

} // namespace

SVScrivoraApp::SVFeatureObserver::SVFeatureObserver() : mState(std::make_unique<SVFeatureObserverStateImp>()) {
    // The handlers capture this reference. It stays valid because the state lives on the heap,
    // owned by mState, which is not replaced after this.
    auto& gates = static_cast<SVFeatureObserverStateImp&>(*mState).gates;
    AddHandler(kWillReplacePanel, [&gates](const SVNotification&) { gates.push_back(false); });
    AddHandler(kDidReplacePanel, [&gates](const SVNotification&) {
        // Replacements may nest: after two "will" and one "did" the stack is open, shut, and
        // handlers stay held off until the second "did". A "did" without its "will" leaves the
        // first entry alone.
        if (gates.size() > 1)
            gates.pop_back();
    });
    for (const char* name : {kTableSortChanged, kUpdateFilter, kTableColumnAdded, kSpeakingSelected,
                             kNonSpeakingSelected})
        AddHandler(name, &TrackNotification);
    AddHandler(kDocumentOpened, [](const SVNotification& notification) {
        const std::string info = notification.GetInfo();
        const SVUUID* identity = TextIdentity(notification.GetSender());
        if (info.empty() || !identity)
            return;
        const std::string name = BuiltInTemplateName(info);
        // No name means that the document did not come from a built-in template.
        if (name.empty())
            return;
        const SVAnalyticsMessage message(kWritingActivity, "", identity->ToString(), kNewDocumentCreated, name);
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    });
}

SVScrivoraApp::SVFeatureObserver::~SVFeatureObserver() {
    SVNotificationCenter::GetInstance().RemoveObserver(this, {});
}

// A second handler for the same name replaces the first in the map.
void SVScrivoraApp::SVFeatureObserver::AddHandler(const std::string& name, Handler handler) {
    SVNotificationCenter::GetInstance().AddObserver(this, name);
    mHandlers[name] = std::move(handler);
}

void SVScrivoraApp::SVFeatureObserver::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    const auto found = mHandlers.find(name);
    if (found == mHandlers.end())
        return;
    // The two panel notifications pass even while the gate is shut, or the closing one could never
    // reopen it. They also need no sender, unlike the rest.
    const bool gate = name == kWillReplacePanel || name == kDidReplacePanel;
    if (!gate && (!static_cast<SVFeatureObserverStateImp&>(*mState).gates.back() || !notification.GetSender()))
        return;
    found->second(notification);
}

std::string SVScrivoraApp::SVFeatureObserver::BuiltInTemplateName(const std::string& location) {
    // A path, or a file address with its percent-encoding.
    const std::filesystem::path file(SVFileSpec(location).GetPath());
    // Only the folder is resolved, so the name is later taken from the file as it was addressed,
    // not from a link's target.
    const std::filesystem::path folder = Canonical(file.parent_path());
    const SVDirectoryFactory::Holder& factory = SVDirectoryFactory::GetInstance();
    if (folder.empty() || !factory)
        return {};
    const std::filesystem::path templates = Canonical(factory->GetTemplatesFolderSpec().GetPath());
    // The file must lie exactly one folder down: templates/Film/Feature.svxt qualifies, while
    // templates/Feature.svxt and templates/Film/Old/Feature.svxt don't.
    if (templates.empty() || folder.parent_path() != templates)
        return {};
    std::string name = file.filename().string();
    // Cuts from the first ".svxt" to the end, so "Feature.svxt" gives "Feature"; the match is
    // case-sensitive, and a name without it stays whole.
    if (const std::size_t cut = name.find(kTemplateExtension); cut != std::string::npos)
        name.erase(cut);
    return name;
}
