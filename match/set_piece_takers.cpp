// Least form until the set-piece takers come in: nobody takes the restart.
#include "match/set_piece_takers.h"

void RunSetPieceTaker() {}
