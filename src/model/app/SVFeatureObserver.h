#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/app/SVScrivoraApp.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// Reports feature use from notifications. Opening a document made from one of the built-in
// templates (a file in a sub-folder of the program's templates folder, compared as canonical
// folders) posts a "Writing Activity" message "New Document Created" with the template's name
// and the identity of the document's text, which the usage analytics turn into an event while
// the writer agrees; a writer's own template or document posts nothing. Sorting a table,
// filtering or selecting in the navigator and adding a table column report through the
// usage-event hook. While the navigator replaces a panel every handler is held off (a stack of
// gates, whose first entry is never removed). Main thread only.
class SVScrivoraApp::SVFeatureObserver : public SVObserver {
public:
    using Handler = std::function<void(const SVNotification&)>;

    static constexpr char kWillReplacePanel[] = "Navigator Will Replace Panel";
    static constexpr char kDidReplacePanel[] = "Navigator Did Replace Panel";
    static constexpr char kTableSortChanged[] = "Table Sort Changed";
    static constexpr char kUpdateFilter[] = "Navigator Update Filter";
    static constexpr char kTableColumnAdded[] = "Table Column Added";
    static constexpr char kSpeakingSelected[] = "Navigator Speaking Character Selected";
    static constexpr char kNonSpeakingSelected[] = "Navigator Non-Speaking Character Selected";
    static constexpr char kDocumentOpened[] = "document opened";

    class SVFeatureObserverState {
    public:
        virtual ~SVFeatureObserverState() = default;
    };

    SVFeatureObserver();
    ~SVFeatureObserver() override;
    SVFeatureObserver(const SVFeatureObserver&) = delete;
    SVFeatureObserver& operator=(const SVFeatureObserver&) = delete;

    void AddHandler(const std::string& name, Handler handler);
    void Notify(const SVNotification& notification) override;

    // The name a built-in template's document is counted under, when the file lies in a
    // sub-folder of the templates folder; empty otherwise.
    static std::string BuiltInTemplateName(const std::string& location);

private:
    std::map<std::string, Handler> mHandlers;
    std::unique_ptr<SVFeatureObserverState> mState;
};
