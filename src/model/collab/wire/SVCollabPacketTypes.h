/*
 * Defines the packet type names as shared string constants and gathers their addresses in kAll for
 * code that walks the whole set. GetPacketAsBytes writes these very characters into the message,
 * so a changed spelling changes the wire form and both ends must agree on it. The size of kAll is
 * written out: a new name needs its own entry and a larger count, and a count above the entries
 * would leave null pointers at the end.
 */
#pragma once

#include <array>
#include <string>

// The type names of collaboration packets, compared whole and case-sensitively.
namespace SVCollabPacketTypes {
inline const std::string kJoinRequest = "joinReq";
inline const std::string kRejoinRequest = "rjoinReq";
inline const std::string kCancelJoin = "cnclJoin";
inline const std::string kWelcome = "welcome";
inline const std::string kDenied = "denied";
inline const std::string kConnectionAck = "connAck";
inline const std::string kTimeout = "timeout";
// The default SVCollabPacket constructor spells this text as a literal, so the two must change
// together.
inline const std::string kInvalid = "invalid";
inline const std::string kUserAdd = "userAdd";
inline const std::string kUserUpdate = "userUpd";
inline const std::string kUserLost = "userLost";
inline const std::string kChat = "chat";
inline const std::string kDisconnect = "disconn";
inline const std::string kControlChange = "ctlChg";
inline const std::string kControlRequest = "ctlReq";
inline const std::string kControlRelease = "ctlRel";
inline const std::string kSessionEnd = "sessEnd";
inline const std::string kSessionStart = "sessStrt";
inline const std::string kFile = "file";
inline const std::string kCommand = "command";
inline const std::string kDocumentTitle = "docTitle";
inline const std::string kRoomName = "roomName";
inline const std::string kTestPlay = "testPlay";
inline const std::string kStatus = "status";
// This text also begins the three names below it, so a prefix comparison would confuse them.
inline const std::string kBroadcast = "bcast";
inline const std::string kHostBroadcast = "bcastHst";
inline const std::string kControlBroadcast = "bcastCtl";
inline const std::string kBroadcastMessage = "bcastMsg";
inline const std::string kImHere = "imHere";
inline const std::string kStartVideo = "startVideo";
inline const std::string kJoinVideo = "joinVideo";
inline const std::string kLeaveVideo = "leaveVideo";
inline const std::string kEndVideo = "endVideo";
// The longest name at 13 bytes, far below the 255 the length byte can hold.
inline const std::string kVideoInProgress = "vidInProgress";

// Every name, in the order the system defines them.
inline const std::array<const std::string*, 34> kAll = {
    &kJoinRequest, &kRejoinRequest, &kCancelJoin, &kWelcome, &kDenied, &kConnectionAck, &kTimeout,
    &kInvalid, &kUserAdd, &kUserUpdate, &kUserLost, &kChat, &kDisconnect, &kControlChange,
    &kControlRequest, &kControlRelease, &kSessionEnd, &kSessionStart, &kFile, &kCommand,
    &kDocumentTitle, &kRoomName, &kTestPlay, &kStatus, &kBroadcast, &kHostBroadcast,
    &kControlBroadcast, &kBroadcastMessage, &kImHere, &kStartVideo, &kJoinVideo, &kLeaveVideo,
    &kEndVideo, &kVideoInProgress};
} // namespace SVCollabPacketTypes
