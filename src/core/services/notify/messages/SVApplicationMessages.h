#pragma once

#include "core/services/notify/SVMessage.h"

#include <functional>
#include <string>
#include <unordered_set>

class SVSubject;

// Messages of the application's services: buffered notifications, error log, writing sprints,
// meetings and usage analytics.

// "Clear the Messages Specified in This Message": drop the buffered notifications of these names
// sent by the subject (not owned).
class SVClearBufferedMessages : public SVMessage {
public:
    SVClearBufferedMessages(SVSubject* subject, std::unordered_set<std::string> names);
    std::string GetName() const override;
    void AddName(const std::string& name) { mNames.insert(name); }
    const std::unordered_set<std::string>& GetNames() const { return mNames; }
    SVSubject* GetSubject() const { return mSubject; }

private:
    std::unordered_set<std::string> mNames;
    SVSubject* mSubject;
};

// "Sprint Progress Updated Message": a text and whether the sprint has completed.
class SVSprintProgressMessage : public SVMessage {
public:
    SVSprintProgressMessage(std::string text, bool completed);
    std::string GetName() const override;
    const std::string& GetText() const { return mText; }
    bool IsCompleted() const { return mCompleted; }

private:
    std::string mText;
    bool mCompleted;
};

// "Zoom Meeting Started Message": two texts.
class SVZoomMtgStartedMessage : public SVMessage {
public:
    SVZoomMtgStartedMessage(std::string firstText, std::string secondText);
    std::string GetName() const override;
    const std::string& GetFirstText() const { return mFirstText; }
    const std::string& GetSecondText() const { return mSecondText; }

private:
    std::string mFirstText;
    std::string mSecondText;
};

// "Log Error": a title and a provider that makes the description only when it is asked for.
class SVLogErrorMessage : public SVMessage {
public:
    using TextProvider = std::function<std::string()>;

    SVLogErrorMessage(std::string title, TextProvider textProvider);
    std::string GetName() const override;
    const std::string& GetTitle() const { return mTitle; }
    // Calls the provider; an empty provider raises std::bad_function_call.
    std::string GetText() const { return mTextProvider(); }

private:
    std::string mTitle;
    TextProvider mTextProvider;
};

// A usage-analytics event: its name (the message's name), the event and document identifiers,
// and one property name and value.
class SVAnalyticsMessage : public SVMessage {
public:
    SVAnalyticsMessage(std::string name, std::string eventID, std::string documentID, std::string propertyName,
                       std::string propertyValue);
    std::string GetName() const override;
    const std::string& GetEventID() const { return mEventID; }
    const std::string& GetDocumentID() const { return mDocumentID; }
    const std::string& GetPropertyName() const { return mPropertyName; }
    const std::string& GetPropertyValue() const { return mPropertyValue; }

private:
    std::string mName;
    std::string mEventID;
    std::string mDocumentID;
    std::string mPropertyName;
    std::string mPropertyValue;
};

// "Onboarding Preference Changed": the preference key and the answer's name, without identifiers.
class SVOnboardingMessage : public SVAnalyticsMessage {
public:
    SVOnboardingMessage(std::string propertyName, std::string propertyValue);
};
