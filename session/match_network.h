// What the match session asks of network play, which sits above it: the
// network's part of a match's set-up, start, pauses and end. Each default
// does what a match outside network play needs: nothing, except that every
// match reads its input through the stage stored in the tick's input hook.
#pragma once

// The input stage into the tick's input hook.
void StoreTickInputStage();
inline void NoNetworkPlay() {}
// The end code that leaves the match.
void LeaveFinishedMatch();

struct MatchNetHooksBlock {
  void (*NetStartMatch)() = StoreTickInputStage;
  void (*NetOnMatchLoaded)() = NoNetworkPlay;
  void (*NetSyncMatchStart)() = NoNetworkPlay;  // the barrier after the controller choice
  void (*NetSendLeaving)() = NoNetworkPlay;     // the local player leaves the match
  void (*NetRestorePlayerIds)() = NoNetworkPlay;
  void (*NetQuitMatch)() = LeaveFinishedMatch;  // a finished network match ends
  void (*NetReportResult)() = NoNetworkPlay;    // an online-service match ends
  void (*NetRequestPause)() = NoNetworkPlay;
  void (*NetRequestUnpause)() = NoNetworkPlay;
  void (*NetFreeFrameHistory)() = NoNetworkPlay;
};
inline MatchNetHooksBlock MatchNetHooks;
