// The custom team editor as the front end sees it: its page and state words
// and the operations the front end calls. Least forms until the editor
// comes in: every word stays 0, so no editor page is ever open.
#pragma once

#include <cstdint>

struct TeamEditorBlock {
  std::int32_t EditorPage = 0;
  std::int32_t EditorSubState = 0;
  std::int32_t EditorSide = 0;
  // 1 while the editor captures the keyboard and mouse: the icon bar is locked.
  std::int32_t EditorInputCapture = 0;
  // 0 while no editor action is pending.
  std::int32_t EditorBusy = 0;
};
inline TeamEditorBlock TeamEditor;

// A fresh editor, the custom teams loaded again.
void InitialiseTeamEditor();
void InitialiseNewCustomTeam();
// The editor's enter preset is the front end's (frontend/management_screens.cpp).
void EnterTeamEditorPage(std::int32_t page);
