// The texture module's failures: its caption and texts, and the allocation
// that ends the program with one of them.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "platform/errors.h"

inline constexpr const char* kTimFailure = "TIMPRO";
inline constexpr const char* kTooManyTims = "\nERROR: Too many tims\n";

// `store` holds `count` cleared entries, or the program ends with `failure`.
template <class T>
void AllocateOrFail(std::vector<T>& store, std::size_t count, const char* failure) {
  try {
    store.assign(count, T{});
  } catch (const std::bad_alloc&) {
    ExFatalError(kTimFailure, failure);
  }
}
