/*
 * Turns TIM banks already in memory into entries of one numbered list. An adder checks the room
 * for all its TIMs, then for each one checks the image, records pointers into the bank, copies the
 * palette into the texture store and prepares both for the display format. One index ties
 * everything together: TimList, TimPlacement, TimPalettes and ClutTables use the same TIM number.
 * The pixels are not copied, so a bank has to stay loaded while its list entries are read.
 * RenderGlobals.PixelFormat must be set before adding, since conversion happens there; CopyTim
 * works later, on TIMs that already have a place on a texture page.
 */
#include "scene/tim_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "records/mad_files.h"
#include "records/model_files.h"
#include "records/tim_files.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/colour_conversion.h"
#include "scene/texture_failures.h"

namespace {

// Upper case, because NoteStadiumName compares it with names it has upper-cased first.
constexpr const char* kSideGlassName = "SIDEGLSS";

// A base past the list's end wraps here and is refused where the list is
// read, not here.
template <class Record>
void Rebase(std::vector<Record>& records, std::uint32_t first_tim) {
  // With first_tim 5, a texture of 2 becomes 7. Every call adds again, so a model's records go
  // through this once.
  for (Record& r : records) {
    if (r.texture != kNoTexture) r.texture += first_tim;
  }
}

// Does not return, and the callers rely on it: they go straight on to use the value or range just
// checked. A null name is reported as "?".
[[noreturn]] void RefuseBank(const char* name, const std::string& what) {
  const std::string code = std::string(name ? name : "?") + ": " + what;
  ExFatalError(kTimFailure, code.c_str());
}

[[noreturn]] void RefuseTim(const char* name, int number, const char* what) {
  RefuseBank(name, "TIM " + std::to_string(number) + ": " + what);
}

// Palettes are converted and pixels exchanged only for the 15- and 16-bit
// layouts; the 8-bit mode keeps TIM colours and indices as they are.
bool DisplayLayoutMode() { return RenderGlobals.PixelFormat != PIXEL_FORMAT_8BIT; }

// Two pixels share a byte when there are 16 colours, so 8 x 3 pixels take 12 bytes there and 24
// with 256 colours. The colour count decides this, not pixel_mode.
std::size_t PixelBytes(const TimInfo& tim) {
  const auto pixels = static_cast<std::size_t>(tim.width) * static_cast<std::size_t>(tim.height);
  return tim.colour_count == 16 ? pixels / 2 : pixels;
}

}  // namespace

// The checks run in the order of the data, each proving the bytes that the next one reads. `out`
// is written only when null is returned; on a fault it keeps its old contents. The pointers handed
// out drop the const, because the adders rewrite pixels and colours inside the bank.
const char* TimFault(const std::uint8_t* tim, std::size_t size, TimInfo* out) {
  if (tim == nullptr || size < sizeof(TimHeader)) return "header past its section";
  TimHeader header;
  // Copied out rather than read through a cast pointer, as the evenness of the address is only
  // tested further down.
  std::memcpy(&header, tim, sizeof header);
  if (header.colour_table_height != 1) return "colour table height not 1";
  if (header.colour_count != 16 && header.colour_count != 256) return "colour count not 16 or 256";
  const std::uint32_t mode = header.flags & kTimPixelModeMask;
  if (mode != kTimMode4Bit && mode != kTimMode8Bit) return "pixel mode not 0 or 1";
  // The colours are read and converted in place as 16-bit words.
  if (reinterpret_cast<std::uintptr_t>(tim) % alignof(std::uint16_t) != 0)
    return "not on an even offset";
  // The colours follow the header directly: with a 20-byte header, 16 colours put the image header
  // at 20 + 32 = 52 and 256 colours put it at 20 + 512 = 532.
  const std::size_t image_at = sizeof(TimHeader) + header.colour_count * sizeof(std::uint16_t);
  if (size < image_at + sizeof(TimImageHeader)) return "colours past its section";
  TimImageHeader image;
  std::memcpy(&image, tim + image_at, sizeof image);
  TimInfo info;
  info.pixel_mode = mode;
  info.colour_count = header.colour_count;
  // The image header counts width in 16-bit units, each holding four 4-bit or two 8-bit pixels: 2
  // units are 8 pixels with 16 colours and 4 with 256.
  info.width = image.width_units * (header.colour_count == 16 ? 4 : 2);
  info.height = image.height;
  info.colour_table =
      reinterpret_cast<std::uint16_t*>(const_cast<std::uint8_t*>(tim) + sizeof(TimHeader));
  info.pixels = const_cast<std::uint8_t*>(tim) + image_at + sizeof(TimImageHeader);
  // The subtraction cannot wrap, because the size was already found to reach past the image
  // header.
  if (size - image_at - sizeof(TimImageHeader) < PixelBytes(info)) return "pixels past its section";
  if (out) *out = info;
  return nullptr;
}

namespace {

// Reads one TIM's header: the TIM the adders expect, everything it
// describes inside its `size` bytes; else the fatal report naming the bank.
TimInfo ReadTim(std::uint8_t* tim, std::size_t size, const char* name, int number) {
  TimInfo info;
  if (const char* fault = TimFault(tim, size, &info)) RefuseTim(name, number, fault);
  return info;
}

// Step 1 of every adder, made once before anything is added.
void CheckRoomFor(std::size_t count) {
  // The whole batch is tested at once, so with 510 TIMs listed and a limit of 512, a bank of three
  // is refused before its first TIM is added.
  if (static_cast<std::size_t>(TimLists.TimCount) + count > kTimLimit)
    ExFatalError(kTimFailure, kTooManyTims);
}

// The lowest palette index whose colour is 0 and which some pixel uses;
// -1 when there is none.
int TransparentIndex(const TimInfo& tim) {
  // Marks the palette indices that occur in the pixels first, so that a colour 0 which is never
  // drawn does not count as transparency.
  bool used[kPaletteColours] = {};
  const std::size_t bytes = PixelBytes(tim);
  for (std::size_t i = 0; i < bytes; ++i) {
    const std::uint8_t b = tim.pixels[i];
    if (tim.colour_count == 16) {
      used[b & 15] = true;
      used[b >> 4] = true;
    } else {
      used[b] = true;
    }
  }
  // If colours 2, 4 and 6 are 0 and the pixels are 6, 4, 0, 1, index 2 is passed over as unused
  // and 4 is returned. The test is on raw TIM colours, where opaque black is 0x8000 and not 0.
  for (std::uint32_t i = 0; i < tim.colour_count; ++i) {
    if (tim.colour_table[i] == 0 && used[i]) return static_cast<int>(i);
  }
  return -1;
}

// Exchanges two values and leaves the rest: with transparent 7, 7 gives 0, 0 gives 7 and 3 stays
// 3.
std::uint8_t SwapIndex(std::uint8_t value, std::uint8_t transparent) {
  if (value == transparent) return 0;
  if (value == 0) return transparent;
  return value;
}

// Pixels of the transparent index become 0 and pixels of 0 become it, in
// the loaded bank.
void SwapPixelValues(const TimInfo& tim, std::uint8_t transparent) {
  const std::size_t bytes = PixelBytes(tim);
  for (std::size_t i = 0; i < bytes; ++i) {
    std::uint8_t& b = tim.pixels[i];
    // Both nibbles are exchanged on their own: with transparent 7, the byte 0x70 becomes 0x07. The
    // result fits a nibble because TransparentIndex searches only below the colour count.
    if (tim.colour_count == 16) {
      b = static_cast<std::uint8_t>(SwapIndex(b & 15, transparent) |
                                    SwapIndex(b >> 4, transparent) << 4);
    } else {
      b = SwapIndex(b, transparent);
    }
  }
}

// Works in place and reads each word as a TIM colour, so an array that has already been converted
// must not be passed again.
void ConvertColours(std::uint16_t* colours, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i)
    colours[i] = TimColourToDisplay(colours[i], RenderGlobals.PixelFormat);
}

// Puts one checked TIM at the end of the list: its palette copied, its
// transparent colour moved to index 0 and the palette in the display
// layout. The stadium's own colours are converted too.
void AddOneTim(const TimInfo& tim, bool convert_bank_colours) {
  const std::int32_t index = TimLists.TimCount;
  TimPlacementRecord& placement = TextureStore.TimPlacement[index];
  std::uint16_t* palette = TextureStore.TimPalettes[index];
  placement.transparent = 0;
  TimLists.TimList[index] = tim;
  // Copies only the TIM's own colours; after a 16-colour TIM the rest of the palette row keeps
  // what it held.
  std::memcpy(palette, tim.colour_table, tim.colour_count * sizeof(std::uint16_t));
  // Has to come before the conversions below, since it looks for the TIM value 0 in the bank's
  // colours.
  const int transparent = TransparentIndex(tim);
  // The flag is set in the 8-bit mode too, although nothing is moved there.
  if (transparent >= 0) placement.transparent = 1;
  if (DisplayLayoutMode()) {
    // At index 0 the colour is already in place. Otherwise pixels and palette are exchanged
    // together, so that every pixel still shows the colour it had.
    if (transparent > 0) {
      SwapPixelValues(tim, static_cast<std::uint8_t>(transparent));
      std::swap(palette[0], palette[transparent]);
    }
    ConvertColours(palette, tim.colour_count);
    // The bank's table is converted in its original order, without the exchange made in the
    // palette copy. After a swap the bank's pixels therefore match the copy, not this table.
    if (convert_bank_colours) ConvertColours(tim.colour_table, tim.colour_count);
  }
  // Raised last, so that until here TimCount is still the number of the TIM being added.
  TimLists.TimCount = index + 1;
}

// The bank's directory of `Record`s: the count its first offset gives,
// checked against the bank's size.
template <class Record>
std::size_t DirectoryCount(const std::uint8_t* bank, std::size_t size, const char* name) {
  // The first section starts right behind the directory, so its offset is the directory's length:
  // 16 with 8-byte records means two entries. A first offset smaller than one record gives 0, and
  // the adder then adds nothing.
  constexpr std::size_t record_size = sizeof(Record);
  if (!bank || size < record_size) RefuseBank(name, "not a TIM bank");
  std::uint32_t first_offset;
  std::memcpy(&first_offset, bank + offsetof(Record, offset), sizeof first_offset);
  const std::size_t count = first_offset / record_size;
  if (count * record_size > size) RefuseBank(name, "directory past the bank");
  return count;
}

// One section of the bank, refused when it reaches past the bank.
std::uint8_t* Section(std::uint8_t* bank, std::size_t size, std::uint32_t offset,
                      std::uint32_t length, const char* name, int number) {
  // Written without offset + length, which could wrap in 32 bits and pass. The offset is tested
  // first so that the subtraction cannot go below zero.
  if (offset > size || length > size - offset) RefuseTim(name, number, "section past the bank");
  return bank + offset;
}

bool NameContains(const char (&name)[kMadEntryNameLength], const char* text) {
  // A name may fill all its bytes without a terminator, so the search is bounded by the field's
  // length.
  const std::size_t length = strnlen(name, kMadEntryNameLength);
  const std::size_t wanted = std::strlen(text);
  for (std::size_t at = 0; at + wanted <= length; ++at) {
    if (std::memcmp(name + at, text, wanted) == 0) return true;
  }
  return false;
}

void UpperCaseName(char (&name)[kMadEntryNameLength]) {
  for (char& c : name) {
    if (c == '\0') break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// SIDEGLSS: a later member replaces an earlier one; ADVERTnn: the first
// member keeps its slot.
void NoteStadiumName(char (&name)[kMadEntryNameLength], std::int32_t tim) {
  // Upper-casing first makes the matches below independent of case. `tim` is the number the TIM is
  // about to get.
  UpperCaseName(name);
  if (NameContains(name, kSideGlassName)) TimLists.SideGlassTim = tim;
  for (int n = 1; n <= kAdvertSlots; ++n) {
    char advert[24];
    std::snprintf(advert, sizeof advert, "ADVERT%02d", n);
    // The test for -1 keeps the first match, and it works because AddStadiumTims empties the slots
    // before reading names.
    if (TimLists.AdvertTims[n - 1] == -1 && NameContains(name, advert))
      TimLists.AdvertTims[n - 1] = tim;
  }
}

void RegisterBank(void** registry, std::int32_t& count, void* bank, const char* name) {
  // Tested before the write, so the last slot can be filled and the array is not overrun.
  if (count >= kTimBankRegistrySize) RefuseBank(name, "more than 64 TIM banks registered");
  registry[count++] = bank;
}

// Guards the page arithmetic in CopyTim: the number must be in the list and the TIM's rectangle
// must end inside its page.
void CheckPackedTim(std::int32_t tim) {
  if (tim < 0 || tim >= TimLists.TimCount)
    RefuseBank("CopyTim", "TIM " + std::to_string(tim) + " is not in the list");
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  if (p.page >= kTexturePageCount || p.x + p.width > kTexturePageSide ||
      p.y + p.height > kTexturePageSide)
    RefuseBank("CopyTim", "TIM " + std::to_string(tim) + " is not packed");
}

}  // namespace

void RemapModelTims(PrimitiveBlock& block, std::uint32_t first_tim) {
  Rebase(block.ft3, first_tim);
  Rebase(block.ft4, first_tim);
  Rebase(block.fst3, first_tim);
  Rebase(block.fst4, first_tim);
}

// The bank's pixels may be rewritten here, but its colours stay as loaded. The number in a report
// is the TIM's position in this bank, not its number in the list.
void AddTimBank(void* bank, std::size_t size, const char* name) {
  auto* bytes = static_cast<std::uint8_t*>(bank);
  const std::size_t count = DirectoryCount<MadEntry>(bytes, size, name);
  CheckRoomFor(count);
  for (std::size_t i = 0; i < count; ++i) {
    MadEntry entry;
    std::memcpy(&entry, bytes + i * sizeof entry, sizeof entry);
    const int number = static_cast<int>(i);
    std::uint8_t* tim = Section(bytes, size, entry.offset, entry.size, name, number);
    AddOneTim(ReadTim(tim, entry.size, name, number), false);
  }
}

void AddStadiumTims(void* bank, std::size_t size, const char* name) {
  auto* bytes = static_cast<std::uint8_t*>(bank);
  const std::size_t count = DirectoryCount<MadNamedEntry>(bytes, size, name);
  CheckRoomFor(count);
  // Every stadium bank starts with empty slots, so names noted from an earlier one are forgotten.
  for (std::int32_t& advert : TimLists.AdvertTims) advert = -1;
  TimLists.SideGlassTim = -1;
  for (std::size_t i = 0; i < count; ++i) {
    // The name is upper-cased in the bank's own directory.
    MadNamedEntry entry;
    std::memcpy(&entry, bytes + i * sizeof entry, sizeof entry);
    // Must run before AddOneTim, which raises TimCount past this TIM's number.
    NoteStadiumName(entry.name, TimLists.TimCount);
    // Writes back the name alone, leaving offset and size untouched; this relies on the name being
    // the record's first field.
    std::memcpy(bytes + i * sizeof entry, entry.name, sizeof entry.name);
    const int number = static_cast<int>(i);
    std::uint8_t* tim = Section(bytes, size, entry.offset, entry.size, name, number);
    AddOneTim(ReadTim(tim, entry.size, name, number), true);
  }
}

void AddSingleTim(void* tim, std::size_t size, const char* name) {
  CheckRoomFor(1);
  if (!tim) RefuseTim(name, 0, "header past its section");
  AddOneTim(ReadTim(static_cast<std::uint8_t*>(tim), size, name, 0), false);
}

std::int32_t RegisterTimBank(void* bank, std::size_t size, const char* name) {
  RegisterBank(TimLists.PendingTimBanks, TimLists.PendingTimBankCount, bank, name);
  // Read before the TIMs are added; the result is the base that RemapModelTims takes for models
  // using this bank.
  const std::int32_t first = TimLists.TimCount;
  AddTimBank(bank, size, name);
  return first;
}

std::int32_t RegisterStadiumTimBank(void* bank, std::size_t size, const char* name) {
  RegisterBank(TimLists.StadiumTimBanks, TimLists.StadiumTimBankCount, bank, name);
  const std::int32_t first = TimLists.TimCount;
  AddStadiumTims(bank, size, name);
  return first;
}

void CopyTim(std::int32_t destination, std::int32_t source) {
  CheckPackedTim(destination);
  CheckPackedTim(source);
  const TimPlacementRecord& to = TextureStore.TimPlacement[destination];
  const TimPlacementRecord& from = TextureStore.TimPlacement[source];
  // The rows below are copied with one width and height for both TIMs, so a larger source would
  // run over the destination's neighbours.
  if (to.width != from.width || to.height != from.height) {
    RefuseBank("CopyTim", "TIM " + std::to_string(source) + " (" + std::to_string(from.width) +
                              " x " + std::to_string(from.height) + ") over TIM " +
                              std::to_string(destination) + " (" + std::to_string(to.width) +
                              " x " + std::to_string(to.height) + ")");
  }
  std::memcpy(TextureStore.TimPalettes[destination], TextureStore.TimPalettes[source],
              sizeof TextureStore.TimPalettes[source]);
  TextureStore.ClutTables[destination] = TextureStore.ClutTables[source];
  const std::uint8_t* from_page = TexturePage(from.page);
  std::uint8_t* to_page = TexturePage(to.page);
  // A TIM is a rectangle within a wider page, so it is copied row by row, each step being
  // kTexturePageSide bytes. Both TIMs may lie on the same page, hence memmove.
  for (int v = 0; v < from.height; ++v) {
    std::memmove(to_page + (to.y + v) * kTexturePageSide + to.x,
                 from_page + (from.y + v) * kTexturePageSide + from.x, from.width);
  }
  // Comes after the last row, so that the reload finds the finished texels.
  Renderer.hwfpReloadTexturePage(to.page);
}
