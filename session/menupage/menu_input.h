// The menus' reading of the controllers: one action a tick.
#pragma once

#include <cstdint>

enum MenuAction : std::int32_t {
  MENU_ACTION_NONE = 0,
  MENU_ACTION_LEFT = 1,
  MENU_ACTION_RIGHT = 2,
  MENU_ACTION_DOWN = 3,
  MENU_ACTION_UP = 4,
  MENU_ACTION_SELECT = 5,
  MENU_ACTION_HOLD = 6,
};

// Source 0: keyboard set 1, then every other bound device; source 1 the
// devices bound for the first team, 2 those of the second; any other
// source no device. The first device that gives input decides; without
// one, Return does (held: hold, new: select). Nothing is read while the
// controllers' input hold-off runs.
MenuAction ReadMenuInput(std::int32_t source);
