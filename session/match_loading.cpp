#include "session/match_loading.h"

#include "platform/data_files.h"
#include "render/renderer_drivers.h"

void BeginMatchLoading() {
  MatchLoadingState.MatchLoading = 1;
  ExDataFiles.FileRequested = [] { StepLoadingBar(1); };
}

void EndMatchLoading() {
  MatchLoadingState.MatchLoading = 0;
  ExDataFiles.FileRequested = IgnoreFileRequest;
}
