// The software renderer's group slots: each accepted primitive becomes a
// packet in the ordering table.
#include "render/software_driver.h"

// Least forms until the group slots are built.
void swDrawF3(const PrimF3*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawF4(const PrimF4*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawFT3(const PrimFT3*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawFT4(const PrimFT4*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawFST3(const PrimFST3*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawFST4(const PrimFST4*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawG3(const PrimG3*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawG4(const PrimG4*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawGT3(const PrimFST3*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawGT4(const PrimFST4*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawGlows(const GlowPoints*) {}
