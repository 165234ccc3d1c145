#pragma once

// The commands a collaboration session keeps from its writers: those that would change the
// document outside the shared edits, or that only the session's host may run. The lists are fixed
// for the program; the application's veto (SVScrivoraApp::VetoCommandInSession) asks them.
namespace sv::session_veto {

// Two vetoed commands whose ids are four-character codes.
inline constexpr int kCommandHtNo = 0x48744E6F;  // 'HtNo'
inline constexpr int kCommandHtBy = 0x48744279;  // 'HtBy'

// Vetoed for every writer of a session.
bool IsVetoedForEveryWriter(int commandID);
// Vetoed for the writers who do not host the session.
bool IsVetoedForGuests(int commandID);
// Vetoed while the front window shows no text display.
bool NeedsFrontTextDisplay(int commandID);

} // namespace sv::session_veto
