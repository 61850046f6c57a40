/*
 * Swaps the platform's file-request hook, so that requests step the loading bar only between begin
 * and end.
 */
#include "session/match_loading.h"

#include "platform/platform_hooks.h"
#include "render/renderer_drivers.h"

void BeginMatchLoading() {
  MatchLoadingState.MatchLoading = 1;
  PlatformHooks.FileRequested = [] { StepLoadingBar(1); };
}

void EndMatchLoading() {
  MatchLoadingState.MatchLoading = 0;
  PlatformHooks.FileRequested = IgnoreFileRequest;
}
