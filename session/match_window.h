// What the match does when the game window loses or regains the focus: the
// window procedure calls these whenever no mode change runs, inside and
// outside matches. A match pauses while the window is away and resumes as
// it was.
#pragma once

void OnMatchWindowDeactivate();
void OnMatchWindowActivate();
