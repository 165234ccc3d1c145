#include "core/strings/SVCollatedSearch.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

struct SVCollatedSearch::Imp {
    std::unique_ptr<icu::Collator> collator;
    std::unique_ptr<icu::StringSearch> search;
};

namespace {

icu::UnicodeString CollatedSearchUnits(const std::u16string& text)
{
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

} // namespace

SVCollatedSearch::SVCollatedSearch(const std::u16string& pattern) : mPattern(pattern)
{
    if (pattern.empty())
        return;
    auto imp = std::make_unique<Imp>();
    UErrorCode status = U_ZERO_ERROR;
    imp->collator.reset(icu::Collator::createInstance(icu::Locale("en", "US"), status));
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(imp->collator.get());
    if (U_FAILURE(status) || !rules)
        return;
    // A text is needed to make the searcher; every Find replaces it.
    const icu::UnicodeString placeholder(u" ");
    imp->search = std::make_unique<icu::StringSearch>(CollatedSearchUnits(pattern), placeholder, rules, nullptr,
                                                      status);
    if (U_FAILURE(status))
        return;
    mImp = std::move(imp);
}

SVCollatedSearch::~SVCollatedSearch() = default;

SVCollatedSearch::Match SVCollatedSearch::Find(const std::u16string& text) const
{
    Match match;
    if (!mImp || text.empty())
        return match;
    UErrorCode status = U_ZERO_ERROR;
    mImp->search->setText(CollatedSearchUnits(text), status);
    if (U_FAILURE(status))
        return match;
    const int32_t found = mImp->search->first(status);
    if (U_FAILURE(status) || found == USEARCH_DONE)
        return match;
    match.start = found;
    match.length = mImp->search->getMatchedLength();
    return match;
}
