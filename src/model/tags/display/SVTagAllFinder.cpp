/*
 * Collects the hits front to back, moving past each by the target's UTF-16 length, so "aa" in
 * "aaaa" is found at 0 and 2.
 */
#include "model/tags/display/SVTagAllFinder.h"

#include "core/strings/SVEncodings.h"

std::vector<int> SVTagAllFinder::FindAll(const std::string& target)
{
    std::vector<int> starts;
    const int length = sv::UTF16Length(target);
    const SVGenericRange<int> document = GetDocumentRange();
    if (length <= 0 || document.start == kNoText)
        return starts;
    SetEndBound(document.end);
    SetPosition(document.start);
    for (int found; (found = FindString(target, false, SV::kForward)) >= 0;) {
        starts.push_back(found);
        SetPosition(found + length);
    }
    return starts;
}
