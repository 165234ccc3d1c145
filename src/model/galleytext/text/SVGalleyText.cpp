#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVPaintSurface.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/text/SVEmbeddedRefMsgHandler.h"
#include "model/galleytext/text/SVGalleyTextHooks.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"

namespace {

// Attributes every text object's document carries: paragraph line counts, and the two host
// settings the text objects rely on for layout and drawing.
constexpr int64_t kTextObjectAttributes = gal_attr_line_counts | 0x100 | 0x1000;

// Paragraph formats left unused by format changes that a text keeps for reuse until idle time.
constexpr int64_t kKeptParagraphFormats = 32;

// The invisibles' default grey, per channel.
constexpr int kInvisiblesGrey = 49344;

} // namespace

SVGalleyText::SVGalleyText() : SVGalleyText(nullptr, 0, nullptr, false, true) {}

SVGalleyText::SVGalleyText(void* owner, std::int64_t ownerData, SVChangeTracker* tracker, bool makeScroller,
                           bool setUp)
    : mOwner(owner),
      mOwnerData(ownerData),
      mChangeTracker(tracker),
      mLock(std::make_shared<std::recursive_timed_mutex>()),
      mPaintSurface(std::make_unique<SVPaintSurface>()),
      mTextColor(SVColor::Black()),
      mInvisiblesColor(kInvisiblesGrey, kInvisiblesGrey, kInvisiblesGrey)
{
    if (makeScroller)
        mScroller = std::make_unique<SVGalleyTextScroller>(*this);
    if (setUp)
        Init();
}

SVGalleyText::SVGalleyText(memory_ref existing, bool setUp)
    : SVGalleyWrapper(existing),
      mLock(std::make_shared<std::recursive_timed_mutex>()),
      mPaintSurface(std::make_unique<SVPaintSurface>()),
      mTextColor(SVColor::Black()),
      mInvisiblesColor(kInvisiblesGrey, kInvisiblesGrey, kInvisiblesGrey)
{
    if (setUp)
        Init();
}

SVGalleyText::SVGalleyText(const SVGalleyText& source)
    : SVGalleyWrapper(),
      SVTextInterface(),
      SVScrollable(),
      SVUndoable(),
      SVKeyListener(),
      SVPlug<SVGalleyText>(),
      SVThemes::SVTheme(),
      SVLockable(),
      std::enable_shared_from_this<SVGalleyText>(),
      mLock(std::make_shared<std::recursive_timed_mutex>()),
      mPaintSurface(std::make_unique<SVPaintSurface>()),
      mTextColor(source.mTextColor),
      mInvisiblesColor(source.mInvisiblesColor),
      mDocumentLeading(source.mDocumentLeading)
{
    Init();
    std::scoped_lock sourceLock(source.GetMutex());
    CopyFrom(source);
}

SVGalleyText::~SVGalleyText()
{
    // The text's uses of shared picture data end with it (the process-wide owner keeps its own).
    ReleaseEmbeddedData();
    // A linked text may point back at this one through its own link: drop ours first.
    mLinkedText.reset();
}

void SVGalleyText::Init()
{
    std::scoped_lock lock(GetMutex());
    memory_ref doc = GetGalleyRef();
    SVGalleyTextHooks::Install(doc);
    gal_set_attributes(doc, gal_get_attributes(doc) | kTextObjectAttributes);
    // A paragraph given another format and back (an element applied and changed again) finds its
    // former format instead of removing one and adding one each time; idle time removes them.
    gal_set_par_reuse_limit(gal_locked<galley_rec>(doc).get(), kKeptParagraphFormats);
    // A handler installed before (a text kind's own) is kept when Init runs again.
    if (!mEmbeddedMsgHandler)
        mEmbeddedMsgHandler = SVEmbeddedRefMsgHandler::MakeDefault();
}

void SVGalleyText::SetEmbeddedMsgHandler(std::unique_ptr<SVEmbeddedRefMsgHandler>& handler)
{
    std::scoped_lock lock(GetMutex());
    mEmbeddedMsgHandler.swap(handler);
}

SVEmbeddedRefMsgHandler* SVGalleyText::GetEmbeddedMsgHandler() const
{
    return mEmbeddedMsgHandler.get();
}

void* SVGalleyText::GetOwner() const
{
    return mOwner;
}

void SVGalleyText::PostNotification(const std::string& name)
{
    SVNotificationCenter::GetInstance().PostNotification(name, this);
}
