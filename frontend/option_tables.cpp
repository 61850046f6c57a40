/*
 * Each restore copies a whole constant table over the live one, dropping every edit.
 */
#include "frontend/option_tables.h"

void RestoreDefaultMatchOptions() { OptionTables.MatchOptions = kDefaultMatchOptions; }

void RestoreDefaultSkillOptions() { OptionTables.SkillOptions = kDefaultSkillOptions; }
