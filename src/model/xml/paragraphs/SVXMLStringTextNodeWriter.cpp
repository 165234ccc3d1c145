/*
 * Cuts one run's bytes out of the string the writer holds.
 */
#include "model/xml/paragraphs/SVXMLStringTextNodeWriter.h"

std::string SVXMLStringTextNodeWriter::GetText() const
{
    const SVGenericRange<int>& range = GetRange();
    if (range.start < 0 || range.end <= range.start || static_cast<std::size_t>(range.start) >= mString.size())
        return {};
    // substr stops at the string's end, so an overlong range is shortened.
    return mString.substr(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start));
}
