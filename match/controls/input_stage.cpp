#include "match/controls/input_stage.h"

// Least forms until the input stage comes in: no device gives input.
void ReadAllControllers() {}
std::int32_t ReadControllerOfType(ControlInput&, std::int32_t) { return -1; }
std::int32_t DetectActiveController(ControlInput&) { return -1; }
std::int32_t ReadKeyboardSet1(ControlInput&) { return 0; }
std::int32_t ReadKeyboardSet2(ControlInput&) { return 0; }
std::int32_t ReadJoystick1(ControlInput&) { return 0; }
std::int32_t ReadJoystick2(ControlInput&) { return 0; }
std::int32_t ReadJoystick3(ControlInput&) { return 0; }
std::int32_t ReadJoystick4(ControlInput&) { return 0; }
std::int32_t ReadJoystick(ControlInput&, std::int32_t, std::int32_t, std::uint8_t*) { return 0; }
