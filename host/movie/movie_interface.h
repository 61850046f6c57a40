// The movie player's interface as the game and the player library share it.
// An interface or movie object starts with the address of its table of
// operations; every operation takes the object as its first argument.
#pragma once

#include <cstdint>

namespace movie {

using Slot = void (*)();

struct Object {
  const Slot* operations;
};

using MessageCallback = int (*)(const char* caption, const char* text);
using FatalCallback = void (*)(const char* type, const char* code);

// Interface slots.
inline constexpr int kRelease = 0;
inline constexpr int kInitialise = 1;
inline constexpr int kOpenMovie = 2;
using ReleaseOperation = void (*)(Object* self);
// The addresses of the game's primary surface, back buffer, palette,
// display object and window variables and of its screen size, read when a
// movie plays; then the message-box and fatal-error callbacks.
using InitialiseOperation = std::int32_t (*)(Object* self, void** primary, void** back_buffer,
                                             void** palette, void** display, void** window,
                                             std::int32_t* screen_width,
                                             std::int32_t* screen_height,
                                             MessageCallback message, FatalCallback fatal);
using OpenMovieOperation = Object* (*)(Object* self, const char* path, std::uint32_t a,
                                       std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                       std::uint32_t e);

// Movie slots.
inline constexpr int kMovieRelease = 0;
inline constexpr int kMoviePlay = 2;
inline constexpr int kMovieFinished = 17;
inline constexpr int kMovieSlotCount = 18;
using MovieOperation = std::int32_t (*)(Object* self);

// The library's one entry, looked up by this name.
inline constexpr const char* kEntryName = "CreateAviInterface";
using EntryFunction = Object* (*)();

template <typename Function>
Function SlotOf(const Object* object, int slot) {
  return reinterpret_cast<Function>(object->operations[slot]);
}

}  // namespace movie
