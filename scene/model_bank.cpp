/*
 * Turns the bytes of a model bank into vectors of vertices, normals and drawing records, or
 * refuses them with a reason in words. ParseModelBank reads the directory and hands its entries in
 * turn to ParseEntry, which checks the section order, fills vertices and normals, and passes the
 * last section to ParsePrimitiveBlock. There one cursor runs through eight groups, moved on by
 * ReadGroup, so the groups must be read in file order. The first failure ends the parse, and
 * ReadModelBank makes it fatal.
 */
#include "scene/model_bank.h"

#include <cstring>
#include <new>

#include "platform/errors.h"
#include "records/mad_files.h"
#include "records/model_files.h"
#include "render/vertex_buffers.h"
#include "scene/transform.h"

namespace {

// Copies the bytes instead of casting the pointer, so a record may start at an address not aligned
// for T. It checks no bounds: callers must first know that sizeof(T) bytes remain.
template <class T>
T Read(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Reads one group: its count, then that many file records turned into
// memory records by `convert`; every vertex index checked.
template <class Image, class Record, class Convert>
bool ReadGroup(const std::uint8_t*& at, const std::uint8_t* end, std::uint32_t vertex_count,
               const char* group, std::vector<Record>& out, Convert convert, std::string& error) {
  if (end - at < 4) {
    error = std::string("the ") + group + " group's count lies past its section";
    return false;
  }
  const auto count = Read<std::uint32_t>(at);
  at += 4;
  // The product is taken in 64 bits: an F3 count of 0x40000000 times 8 bytes is 0x200000000, which
  // 32 bits would cut to 0 and let through. Passing here also bounds the reserve below by the
  // section's length.
  if (static_cast<std::uint64_t>(count) * sizeof(Image) > static_cast<std::uint64_t>(end - at)) {
    error = std::string("the ") + group + " group runs past its section";
    return false;
  }
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i, at += sizeof(Image)) {
    const auto image = Read<Image>(at);
    for (std::uint16_t v : image.vertices) {
      if (v >= vertex_count) {
        error = std::string("a ") + group + " record names vertex " + std::to_string(v) +
                " of a model of " + std::to_string(vertex_count);
        return false;
      }
    }
    out.push_back(convert(image));
  }
  return true;
}

// The assertion compares total size, not element type: an array whose length changes on one side
// stops the build instead of being copied short or past its end.
template <class To, class From>
void CopyArray(To& to, const From& from) {
  static_assert(sizeof to == sizeof from);
  std::memcpy(&to, &from, sizeof to);
}

// The ToMemory overloads start from a zeroed record, so fields they do not copy, such as the
// `clut` pointer of PrimFT3, begin null or zero.
PrimF3 ToMemory(const PrimF3Image& i) {
  PrimF3 r{};
  CopyArray(r.vertices, i.vertices);
  r.colour = i.colour;
  return r;
}
PrimF4 ToMemory(const PrimF4Image& i) {
  PrimF4 r{};
  CopyArray(r.vertices, i.vertices);
  r.colour = i.colour;
  r.spare = i.unused;
  return r;
}
PrimFT3 ToMemory(const PrimFT3Image& i) {
  PrimFT3 r{};
  CopyArray(r.texels, i.texels);
  CopyArray(r.vertices, i.vertices);
  r.texture = i.texture;
  return r;
}
PrimFT4 ToMemory(const PrimFT4Image& i) {
  PrimFT4 r{};
  CopyArray(r.texels, i.texels);
  CopyArray(r.vertices, i.vertices);
  r.texture = i.texture;
  return r;
}
PrimFST3 ToMemory(const PrimFST3Image& i) {
  PrimFST3 r{};
  CopyArray(r.texels, i.texels);
  CopyArray(r.vertices, i.vertices);
  CopyArray(r.lights, i.lights);
  r.texture = i.texture;
  r.flags = i.flags;
  return r;
}
PrimFST4 ToMemory(const PrimFST4Image& i) {
  PrimFST4 r{};
  CopyArray(r.texels, i.texels);
  CopyArray(r.vertices, i.vertices);
  CopyArray(r.lights, i.lights);
  r.texture = i.texture;
  r.flags = i.flags;
  return r;
}
PrimG3 ToMemory(const PrimG3Image& i) {
  PrimG3 r{};
  CopyArray(r.vertices, i.vertices);
  CopyArray(r.colours, i.colours);
  r.flags = i.flags;
  return r;
}
PrimG4 ToMemory(const PrimG4Image& i) {
  PrimG4 r{};
  CopyArray(r.vertices, i.vertices);
  CopyArray(r.colours, i.colours);
  r.flags = i.flags;
  return r;
}

template <class Image, class Record>
bool Group(const std::uint8_t*& at, const std::uint8_t* end, std::uint32_t vertex_count,
           const char* name, std::vector<Record>& out, std::string& error) {
  return ReadGroup<Image>(at, end, vertex_count, name, out,
                          [](const Image& i) { return ToMemory(i); }, error);
}

bool ReadVertices(const std::uint8_t* at, std::uint32_t count, BankVertices kind,
                  std::vector<SceneVertex>& out) {
  out.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (kind == BankVertices::Float) {
      const auto v = Read<VertexImage>(at + i * sizeof(VertexImage));
      out[i] = SceneVertex{v.x, v.y, v.z, v.w};
    } else {
      const auto v = Read<ShortVertexImage>(at + i * sizeof(ShortVertexImage));
      out[i] = SceneVertex{static_cast<float>(v.x), static_cast<float>(v.y),
                           static_cast<float>(v.z), 0.0f};
    }
  }
  return true;
}

bool ParseEntry(const std::uint8_t* image, std::size_t size, std::uint32_t directory_bytes,
                const ModelBankEntry& entry, BankVertices kind, ParsedModel& model,
                std::string& error) {
  // Held in 64 bits so that offset plus size cannot wrap: 0xfffffff0 + 40 stays above the file
  // size, where 32 bits would give 24.
  const std::uint64_t v = entry.vertices.offset, n = entry.normals.offset,
                      p = entry.primitives.offset, p_end = p + entry.primitives.size;
  // Equal offsets are allowed and mean an empty section. Together with the end check below, this
  // order keeps the unsigned differences from wrapping and the section reads inside the image.
  if (v < directory_bytes || v > n || n > p) {
    error = "its sections are out of order";
    return false;
  }
  if (p_end > size) {
    error = "its primitive section lies past the end of the file";
    return false;
  }
  const std::uint64_t stride =
      kind == BankVertices::Float ? sizeof(VertexImage) : sizeof(ShortVertexImage);
  // The count comes from the distance between two sections, not from a size in the entry: 64 bytes
  // are 4 float or 8 short vertices. A remainder smaller than one record is dropped.
  const std::uint64_t vertex_count = (n - v) / stride;
  if (vertex_count > static_cast<std::uint64_t>(kModelVertexLimit)) {
    error = "it has " + std::to_string(vertex_count) + " vertices, more than " +
            std::to_string(kModelVertexLimit);
    return false;
  }
  ReadVertices(image + v, static_cast<std::uint32_t>(vertex_count), kind, model.vertices);
  // The lighting writes one light-table entry a normal and turns each by the
  // matrix it names: both must lie inside what the lighting holds.
  const std::uint64_t normal_count = (p - n) / sizeof(NormalImage);
  if (normal_count > static_cast<std::uint64_t>(kVertexLightEntries)) {
    error = "it has " + std::to_string(normal_count) + " normals, more than " +
            std::to_string(kVertexLightEntries);
    return false;
  }
  model.normals.resize(normal_count);
  for (std::uint64_t i = 0; i < normal_count; ++i) {
    const auto r = Read<NormalImage>(image + n + i * sizeof(NormalImage));
    // The negated range also refuses NaN, which fails both comparisons. It must come before the
    // cast, since converting an out-of-range float to int is undefined. After it, 1.5 becomes 1,
    // differs, and is refused as not whole.
    if (!(r.matrix >= 0.0f && r.matrix < static_cast<float>(kBodyParts)) ||
        r.matrix != static_cast<float>(static_cast<int>(r.matrix))) {
      error = "normal " + std::to_string(i) + " names matrix " + std::to_string(r.matrix) +
              ", not one of 0.." + std::to_string(kBodyParts - 1);
      return false;
    }
    model.normals[i] = NormalRecord{r.nx, r.ny, r.nz, r.matrix};
  }
  return ParsePrimitiveBlock(image + p, entry.primitives.size,
                             static_cast<std::uint32_t>(vertex_count), model.primitives, error);
}

}  // namespace

// The && chain stops at the first group that fails and keeps its message. Groups read before it
// remain in `block`, so the contents count only when the result is true.
bool ParsePrimitiveBlock(const std::uint8_t* bytes, std::size_t size, std::uint32_t vertex_count,
                         PrimitiveBlock& block, std::string& error) {
  const std::uint8_t* at = bytes;
  const std::uint8_t* end = bytes + size;
  block = PrimitiveBlock{};
  return Group<PrimF3Image>(at, end, vertex_count, "F3", block.f3, error) &&
         Group<PrimF4Image>(at, end, vertex_count, "F4", block.f4, error) &&
         Group<PrimFT3Image>(at, end, vertex_count, "FT3", block.ft3, error) &&
         Group<PrimFT4Image>(at, end, vertex_count, "FT4", block.ft4, error) &&
         Group<PrimFST3Image>(at, end, vertex_count, "FST3", block.fst3, error) &&
         Group<PrimFST4Image>(at, end, vertex_count, "FST4", block.fst4, error) &&
         Group<PrimG3Image>(at, end, vertex_count, "G3", block.g3, error) &&
         Group<PrimG4Image>(at, end, vertex_count, "G4", block.g4, error);
}

bool ParseModelBank(const void* image, std::size_t size, BankVertices kind,
                    std::vector<ParsedModel>& models, std::string& error) {
  models.clear();
  const auto* bytes = static_cast<const std::uint8_t*>(image);
  if (size < sizeof(std::uint32_t)) {
    error = "the file is shorter than its directory";
    return false;
  }
  // The first word serves twice: it is model 0's vertex offset and also the directory's length. 48
  // gives 2 models; 47 gives 1, as the division rounds down.
  const auto directory_bytes = Read<std::uint32_t>(bytes);
  const std::uint32_t count = directory_bytes / sizeof(ModelBankEntry);
  // Comes before the length check, so a 4-byte file holding 0 is a valid bank with no models.
  if (count < 1) return true;
  if (directory_bytes > size) {
    error = "its directory runs past the end of the file";
    return false;
  }
  models.resize(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    const auto entry = Read<ModelBankEntry>(bytes + k * sizeof(ModelBankEntry));
    if (!ParseEntry(bytes, size, directory_bytes, entry, kind, models[k], error)) {
      error = "model " + std::to_string(k) + ": " + error;
      models.clear();
      return false;
    }
  }
  return true;
}

// Memory running out in the parse and a refused bank both go to ExFatalError with the bank's name;
// for a refusal the reason is joined to it.
std::vector<ParsedModel> ReadModelBank(const void* image, std::size_t size, BankVertices kind,
                                       const char* name) {
  std::vector<ParsedModel> models;
  std::string error;
  bool parsed = false;
  try {
    parsed = ParseModelBank(image, size, kind, models, error);
  } catch (const std::bad_alloc&) {
    ExFatalError("Memory allocation error", name);
  }
  if (!parsed) {
    const std::string code = std::string(name) + ": " + error;
    ExFatalError("Damaged model bank", code.c_str());
  }
  return models;
}
