#include "model/galleytext/pages/SVMultiPageData.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVMeasurement.h"

SVMultiPageData::SVMultiPageData()
    : mTopMargin(SVMeasurement::GetRoundedPoints(1.0)),
      mBottomMargin(SVMeasurement::GetRoundedPoints(1.0)),
      mHeaderMargin(SVMeasurement::GetRoundedPoints(0.5)),
      mFooterMargin(SVMeasurement::GetRoundedPoints(0.5))
{
}

SVMultiPageData::~SVMultiPageData() = default;

void SVMultiPageData::Write(SVOStream& stream) const
{
    stream.WriteBool(mViewMode == kPageView);
    stream.WriteObject(mHeaderMgr);
    stream.WriteInt(mTopMargin);
    stream.WriteInt(mBottomMargin);
    stream.WriteInt(mHeaderMargin);
    stream.WriteInt(mFooterMargin);
}

void SVMultiPageData::Read(SVIStream& stream)
{
    bool pageView = false;
    stream.ReadBool(pageView);
    stream.ReadObject(mHeaderMgr);
    int top = 0;
    int bottom = 0;
    int header = 0;
    int footer = 0;
    stream.ReadInt(top).ReadInt(bottom).ReadInt(header).ReadInt(footer);
    mViewMode = pageView ? kPageView : kNormalView;
    mTopMargin = top;
    mBottomMargin = bottom;
    mHeaderMargin = header;
    mFooterMargin = footer;
}
