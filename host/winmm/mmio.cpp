// Buffered RIFF file reading. Chunk sizes read from a file are never trusted:
// a chunk is cut to what its file (and its parent chunk) really hold.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/backend/clock.h"
#include "host/crt/crt.h"
#include "host/winmm/winmm.h"

namespace winmm {

// The logical position is buffer_start + next, with next kept between 0 and valid. The position of
// the FILE itself is not relied on, because Refill seeks before it reads.
struct MmioFile {
  std::FILE* file = nullptr;
  std::vector<char> buffer;
  LONG size = 0;           // bytes in the file
  LONG buffer_start = 0;   // file offset of buffer[0]
  LONG valid = 0;          // bytes of the buffer that hold file data
  LONG next = 0;           // index of the next byte in the buffer
};

namespace {

constexpr LONG kBufferBytes = 8192;

LONG Position(const MmioFile& f) { return f.buffer_start + f.next; }

// Refills the buffer from the current position.
void Refill(MmioFile& f) {
  // Must be taken first: the position is computed from the two fields that the next lines
  // overwrite.
  LONG at = Position(f);
  f.buffer_start = at;
  f.next = 0;
  f.valid = 0;
  // An empty buffer, with valid at 0, is how mmioRead learns of the end; a failed seek looks the
  // same to it.
  if (at >= f.size) return;
  if (std::fseek(f.file, at, SEEK_SET) != 0) return;
  std::size_t got = std::fread(f.buffer.data(), 1, f.buffer.size(), f.file);
  f.valid = static_cast<LONG>(got);
}

bool ReadExact(MmioFile& f, void* out, LONG count) {
  return mmioRead(&f, static_cast<char*>(out), count) == count;
}

// Gives the same value on any host, so the file bytes "RIFF" equal MakeFourCC('R', 'I', 'F', 'F').
DWORD Le32(const std::uint8_t* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

}  // namespace

HMMIO mmioOpenA(const char* name, MMIOINFO* info, DWORD) {
  if (info) *info = MMIOINFO{};
  if (!name) return nullptr;
  std::FILE* file = crt::fopen(name, "rb");
  if (!file) return nullptr;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  // Positions are 32-bit LONGs, so a larger file is refused; -1 means the size could not be found.
  if (size < 0 || size > 0x7FFFFFFF) {
    std::fclose(file);
    return nullptr;
  }
  auto* f = new MmioFile;
  f->file = file;
  f->size = static_cast<LONG>(size);
  f->buffer.resize(kBufferBytes);
  return f;
}

MMRESULT mmioClose(HMMIO f, UINT) {
  if (!f) return MMSYSERR_INVALHANDLE;
  std::fclose(f->file);
  delete f;
  return MMSYSERR_NOERROR;
}

LONG mmioSeek(HMMIO f, LONG offset, int origin) {
  if (!f) return -1;
  long long base = origin == kSeekSet ? 0 : origin == kSeekCur ? Position(*f) : f->size;
  // Added in 64 bits so that a large offset cannot wrap round. The end of the file itself is a
  // valid target.
  long long target = base + offset;
  if (target < 0 || target > f->size) return -1;
  LONG t = static_cast<LONG>(target);
  // Within the loaded bytes only the index moves: with buffer_start 8192 and valid 8192, a seek to
  // 10000 sets next to 1808. Elsewhere the buffer is emptied and the next read loads it.
  if (t >= f->buffer_start && t <= f->buffer_start + f->valid) {
    f->next = t - f->buffer_start;
  } else {
    f->buffer_start = t;
    f->next = 0;
    f->valid = 0;
  }
  return t;
}

LONG mmioRead(HMMIO f, char* out, LONG count) {
  if (!f || count < 0) return -1;
  LONG done = 0;
  // A read may span several buffers: with 4 bytes left and 10 wanted, it copies 4, refills and
  // copies 6. At the end of the file it returns the shorter count.
  while (done < count) {
    if (f->next >= f->valid) {
      Refill(*f);
      if (f->valid == 0) break;
    }
    LONG n = std::min(count - done, f->valid - f->next);
    std::copy_n(f->buffer.data() + f->next, n, out + done);
    f->next += n;
    done += n;
  }
  return done;
}

// Searches from the current position, which must be at a chunk header. On failure the caller's
// chunk is unchanged, but the position may have moved.
MMRESULT mmioDescend(HMMIO f, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
  if (!f || !chunk) return MMSYSERR_INVALPARAM;
  // Where the search must stop: the parent's end, and the file's.
  long long limit = f->size;
  if (parent) limit = std::min<long long>(limit, static_cast<long long>(parent->dwDataOffset) +
                                                     parent->cksize);
  FOURCC wanted_id = chunk->ckid;
  FOURCC wanted_type = chunk->fccType;
  if (flags & MMIO_FINDRIFF) wanted_id = MakeFourCC('R', 'I', 'F', 'F');
  if (flags & MMIO_FINDLIST) wanted_id = MakeFourCC('L', 'I', 'S', 'T');
  for (;;) {
    long long at = Position(*f);
    if (at + 8 > limit) return MMIOERR_CHUNKNOTFOUND;
    std::uint8_t header[8];
    if (!ReadExact(*f, header, 8)) return MMIOERR_CHUNKNOTFOUND;
    MMCKINFO found;
    found.ckid = Le32(header);
    long long size = Le32(header + 4);
    found.dwDataOffset = static_cast<DWORD>(at + 8);
    // A header at 100 with a limit of 200 can hold at most 92 bytes of data, so a claimed size of
    // 500 becomes 92.
    size = std::min(size, limit - (at + 8));
    found.cksize = static_cast<DWORD>(size);
    bool has_type = found.ckid == MakeFourCC('R', 'I', 'F', 'F') ||
                    found.ckid == MakeFourCC('L', 'I', 'S', 'T');
    // Reading the form type leaves the position at the first inner chunk, ready for a nested
    // descend, while dwDataOffset still points at the type that cksize counts.
    if (has_type) {
      std::uint8_t type[4];
      if (found.cksize < 4 || !ReadExact(*f, type, 4)) return MMIOERR_CHUNKNOTFOUND;
      found.fccType = Le32(type);
    }
    bool match = true;
    // Without a find flag the first chunk matches, whatever its id.
    if (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) {
      match = found.ckid == wanted_id;
      if (match && (flags & (MMIO_FINDRIFF | MMIO_FINDLIST))) match = found.fccType == wanted_type;
    }
    if (match) {
      *chunk = found;
      return MMSYSERR_NOERROR;
    }
    // Skip the chunk and its pad byte.
    long long after = found.dwDataOffset + static_cast<long long>(found.cksize) +
                      (found.cksize & 1);
    // Data at 20 with size 5 continues at 26, counting the pad byte. Each round moves on by at
    // least the 8 header bytes, so the search ends.
    if (after >= limit) return MMIOERR_CHUNKNOTFOUND;
    if (mmioSeek(f, static_cast<LONG>(after), kSeekSet) < 0) return MMIOERR_CHUNKNOTFOUND;
  }
}

MMRESULT mmioAscend(HMMIO f, MMCKINFO* chunk, UINT) {
  if (!f || !chunk) return MMSYSERR_INVALPARAM;
  long long end = static_cast<long long>(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
  // The last chunk may lack its pad byte, and mmioSeek would refuse a position beyond the file.
  if (end > f->size) end = f->size;
  return mmioSeek(f, static_cast<LONG>(end), kSeekSet) < 0 ? MMIOERR_CANNOTSEEK
                                                           : MMSYSERR_NOERROR;
}

// Lends out pointers into the live buffer. A later refill replaces the bytes under them, and
// mmioClose frees them.
MMRESULT mmioGetInfo(HMMIO f, MMIOINFO* info, UINT) {
  if (!f || !info) return MMSYSERR_INVALPARAM;
  *info = MMIOINFO{};
  info->dwFlags = MMIO_ALLOCBUF;
  info->cchBuffer = static_cast<LONG>(f->buffer.size());
  info->pchBuffer = f->buffer.data();
  info->pchNext = f->buffer.data() + f->next;
  info->pchEndRead = f->buffer.data() + f->valid;
  info->pchEndWrite = f->buffer.data() + f->buffer.size();
  info->lBufOffset = f->buffer_start;
  info->lDiskOffset = f->buffer_start + f->valid;
  info->hmmio = f;
  return MMSYSERR_NOERROR;
}

MMRESULT mmioSetInfo(HMMIO f, const MMIOINFO* info, UINT) {
  // Only pchNext is taken back, and only if it lies within the valid bytes of this same buffer.
  if (!f || !info || info->pchBuffer != f->buffer.data()) return MMSYSERR_INVALPARAM;
  LONG next = static_cast<LONG>(info->pchNext - info->pchBuffer);
  if (next < 0 || next > f->valid) return MMSYSERR_INVALPARAM;
  f->next = next;
  return MMSYSERR_NOERROR;
}

MMRESULT mmioAdvance(HMMIO f, MMIOINFO* info, UINT) {
  if (!f) return MMSYSERR_INVALPARAM;
  if (info) {
    // The reader's position has to be taken over before the refill, which loads from there;
    // otherwise bytes already consumed would come again.
    MMRESULT r = mmioSetInfo(f, info, 0);
    if (r != MMSYSERR_NOERROR) return r;
  }
  Refill(*f);
  if (info) mmioGetInfo(f, info, 0);
  return MMSYSERR_NOERROR;
}

DWORD timeGetTime() { return host::clock::Now(); }

}  // namespace winmm
