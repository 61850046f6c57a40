// Renderer selection; for now only the emergency close the error paths call.
void RendererEmergencyClose() {}
