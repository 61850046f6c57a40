// The reader of model banks: a MAD whose directory holds one 24-byte entry
// per model (vertex, normal and primitive sections). Banks are the game's
// own data, but a damaged one is refused here, before anything is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/models.h"

enum class BankVertices { Float, Short };  // 16-byte float or 8-byte int16 records

// Every model of the bank, in directory order; false with the reason when a
// section lies out of order or outside the image, a group runs past its
// section, a model has more than 4,096 vertices or a record names a vertex
// at or past its model's count. A first offset below 24 gives no models.
bool ParseModelBank(const void* image, std::size_t size, BankVertices kind,
                    std::vector<ParsedModel>& models, std::string& error);
// One primitive block of `size` bytes; the records' vertex indices must lie
// below `vertex_count`.
bool ParsePrimitiveBlock(const std::uint8_t* bytes, std::size_t size, std::uint32_t vertex_count,
                         PrimitiveBlock& block, std::string& error);
// ParseModelBank or the fatal report naming the bank.
std::vector<ParsedModel> ReadModelBank(const void* image, std::size_t size, BankVertices kind,
                                       const char* name);
