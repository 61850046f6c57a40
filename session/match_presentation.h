// The presentation's answers to the match engine.
#pragma once

// Fills the engine's presentation table with the session's sounds,
// commentary and camera and the scene's goal nets.
void BindMatchPresentation();
