/*
 * Builds the application-wide messages. String arguments are taken by value and moved into
 * members, so a message owns its texts, while a subject is kept as a bare pointer. GetName mostly
 * answers a fixed text, but an analytics message answers the name it was constructed with.
 */
#include "core/services/notify/messages/SVApplicationMessages.h"

#include <utility>

// The set holds each name once, so a repeated AddName changes nothing. The subject must outlive
// any use made of it through GetSubject.
SVClearBufferedMessages::SVClearBufferedMessages(SVSubject* subject, std::unordered_set<std::string> names)
    : mNames(std::move(names)), mSubject(subject) {}
std::string SVClearBufferedMessages::GetName() const { return "Clear the Messages Specified in This Message"; }

SVSprintProgressMessage::SVSprintProgressMessage(std::string text, bool completed)
    : mText(std::move(text)), mCompleted(completed) {}
std::string SVSprintProgressMessage::GetName() const { return "Sprint Progress Updated Message"; }

SVZoomMtgStartedMessage::SVZoomMtgStartedMessage(std::string firstText, std::string secondText)
    : mFirstText(std::move(firstText)), mSecondText(std::move(secondText)) {}
std::string SVZoomMtgStartedMessage::GetName() const { return "Zoom Meeting Started Message"; }

// The provider is stored here and runs anew on each GetText call, so whatever it captures must
// stay valid until then.
SVLogErrorMessage::SVLogErrorMessage(std::string title, TextProvider textProvider)
    : mTitle(std::move(title)), mTextProvider(std::move(textProvider)) {}
std::string SVLogErrorMessage::GetName() const { return "Log Error"; }

SVAnalyticsMessage::SVAnalyticsMessage(std::string name, std::string eventID, std::string documentID,
                                       std::string propertyName, std::string propertyValue)
    : mName(std::move(name)), mEventID(std::move(eventID)), mDocumentID(std::move(documentID)),
      mPropertyName(std::move(propertyName)), mPropertyValue(std::move(propertyValue)) {}
std::string SVAnalyticsMessage::GetName() const { return mName; }

// The fixed first argument becomes the analytics name, which the inherited GetName then answers.
SVOnboardingMessage::SVOnboardingMessage(std::string propertyName, std::string propertyValue)
    : SVAnalyticsMessage("Onboarding Preference Changed", std::string(), std::string(), std::move(propertyName),
                         std::move(propertyValue)) {}
