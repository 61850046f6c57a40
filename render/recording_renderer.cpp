#include "render/recording_renderer.h"

// Least forms.
void BindRecordingRenderer() { RecordingRenderer = RecordingRendererBlock{}; }
std::vector<std::string> RecordedSlotNames() { return {}; }
