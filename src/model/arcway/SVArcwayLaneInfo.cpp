/*
 * Builds, compares and streams one lane. The record carries no field names, so Write and Read have
 * to keep the same order and any new field belongs at the end.
 */
#include "model/arcway/SVArcwayLaneInfo.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

SVArcwayLaneInfo::SVArcwayLaneInfo() : id(SVUUID::Nil()) {}

SVArcwayLaneInfo::SVArcwayLaneInfo(const SVUUID& laneID, int style, int laneLevel, std::string laneName,
                                   std::string laneTitle, bool scriptLane)
    : id(laneID), styleID(style), name(std::move(laneName)), title(std::move(laneTitle)), isScriptLane(scriptLane),
      level(laneLevel)
{
}

// The name is passed twice, so the title starts out equal to it.
SVArcwayLaneInfo::SVArcwayLaneInfo(int style, int laneLevel, const std::string& laneName)
    : SVArcwayLaneInfo(SVUUID::Generate(), style, laneLevel, laneName, laneName, false)
{
}

bool SVArcwayLaneInfo::operator==(const SVArcwayLaneInfo& other) const
{
    return id == other.id && styleID == other.styleID && level == other.level && name == other.name &&
           title == other.title;
}

void SVArcwayLaneInfo::Write(SVOStream& stream) const
{
    stream.WriteString(id.ToString());
    stream.WriteInt(styleID);
    stream.WriteInt(level);
    stream.WriteString(name);
    stream.WriteString(title);
    stream.WriteChar(isScriptLane ? 1 : 0);
}

void SVArcwayLaneInfo::Read(SVIStream& stream)
{
    std::string text;
    stream.ReadString(text);
    SVUUID read;
    // Text that is not a UUID leaves the nil id instead of failing; CheckPeerLane refuses such a
    // lane when it comes from another writer.
    id = SVUUID::FromString(text, read) ? read : SVUUID::Nil();
    stream.ReadInt(styleID);
    stream.ReadInt(level);
    stream.ReadString(name);
    stream.ReadString(title);
    // Cleared first, so an object reused for a shorter record does not keep its earlier flag.
    isScriptLane = false;
    if (!stream.IsAtEnd()) {
        char flag = 0;
        stream.ReadChar(flag);
        isScriptLane = flag != 0;
    }
}
