/*
 * Looks up localised text by number. The factory wraps a number in a handle without checking that
 * a text exists; the lookup happens in GetText, through the string manager installed at that
 * moment. A missing factory, manager or handle ends in empty text, so the comparisons need no null
 * checks of their own.
 */
#include "core/resources/SVStringResource.h"

#include "core/strings/SVXMLStringMgr.h"

std::unique_ptr<SVStringResourceFactory> SVStringResourceFactory::CreateInstance() {
    return std::make_unique<SVStringTableResourceFactory>();
}

SVStringResourceHandle SVStringResourceFactory::CreateStringResource(int id) {
    const Holder& factory = GetInstance();
    if (!factory)
        return nullptr;
    return SVStringResourceHandle(factory->NewStringResource(id));
}

std::string SVStringTableResource::GetText() const {
    const SVXMLStringMgr::Holder& manager = SVXMLStringMgr::GetInstance();
    if (!manager)
        return std::string();
    // Asked for on each call and not kept, so a handle follows a change of manager. Number -5
    // looks up the key "-5".
    return manager->GetString(std::to_string(GetID()));
}

std::unique_ptr<SVStringResourceImp> SVStringTableResourceFactory::NewStringResource(int id) {
    return std::make_unique<SVStringTableResource>(id);
}

// Empties the caller's handle; the resource itself lives on while another handle shares it.
void ReleaseStringResource(SVStringResourceHandle& handle) { handle.reset(); }

std::string GetStringResourceText(const SVStringResourceHandle& handle) {
    return handle ? handle->GetText() : std::string();
}

std::string GetStringResourceText(int number) {
    return GetStringResourceText(SVStringResourceFactory::CreateStringResource(number));
}

// An empty handle equals an empty text. The three comparisons below all rest on this one.
bool StringEqualsResource(const std::string& text, const SVStringResourceHandle& handle) {
    return text == GetStringResourceText(handle);
}

bool StringDiffersFromResource(const std::string& text, const SVStringResourceHandle& handle) {
    return !StringEqualsResource(text, handle);
}

bool ResourceEqualsString(const SVStringResourceHandle& handle, const std::string& text) {
    return StringEqualsResource(text, handle);
}

bool ResourceDiffersFromString(const SVStringResourceHandle& handle, const std::string& text) {
    return !StringEqualsResource(text, handle);
}
