// What network play does around a match: its set-up, start barrier, pauses,
// input exchange and end. Outside network play each does nothing. No network
// session exists yet, so a network match has no other machine to talk to:
// what is left of each is what it does to this machine's own match.
#pragma once

#include <cstdint>

// The slots that network play binds; none until the network session's
// players are exchanged.
inline constexpr std::int32_t kNetworkSlotCount = 0;

// The input stage into the tick's input hook; in a network game the slots
// are the network's and no team has a local controller yet.
void NetStartMatch();
// The controllers were set up in a network game: nothing to do.
void NetOnControlsReset();
// The match is loaded: nothing to tell.
void NetOnMatchLoaded();
// The match-start barrier and the exchange of the controllers' option
// words: with no other machine, nothing to wait for or exchange.
void NetSyncMatchStart();
// Tells the other machines that the local player leaves.
void NetSendLeaving();
// The player ids saved by the match start come back; none were saved.
void NetRestorePlayerIds();
// A finished network match ends: the session leaves.
void NetQuitMatch();
// An online-service match's result to the service: none to report to.
void NetReportResult();
// Ask the other machines to pause, or to resume.
void NetRequestPause();
void NetRequestUnpause();
// The resend history of the input frames, freed at the match teardown.
void NetFreeFrameHistory();
// The tick's input exchange that fills every slot's ring: no frames arrive.
void NetUpdate();
