// What the match does when the game window loses or regains the focus.
#pragma once

void OnMatchWindowDeactivate();
void OnMatchWindowActivate();
