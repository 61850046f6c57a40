// The surfaces of the mode that is set, and direct access to them.
#include "platform/surfaces.h"

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/window.h"

namespace {

using ddraw::HRESULT;

constexpr HRESULT kOk = 0;

// The palette flag is compared as the whole flag word, so a format that also carries the RGB flag
// is sized by its bit count. The windowed 8-bit back buffer asks for both flags with a bit count
// of 8 and so still comes out as 8.
std::int32_t DepthOf(const ddraw::DDPIXELFORMAT& f) {
  return f.dwFlags == ddraw::DDPF_PALETTEINDEXED8 ? 8 : static_cast<std::int32_t>(f.dwRGBBitCount);
}

// Releases the palette (until its count reaches 0), the clipper, the back
// buffer and the primary surface; the primary is cleared first when asked.
void ReleaseEverything(bool clear_primary) {
  if (ExDisplay.ExDirectDrawPalette) {
    // The surfaces hold the palette too; it goes when its count reaches 0.
    while (ExDisplay.ExDirectDrawPalette->Release() > 0) {
    }
    // The loop above has also used up the references held by the surfaces, so their palette
    // pointers are cleared before they can refer to a palette that is gone.
    if (ExDisplay.ExPrimarySurface) ExDisplay.ExPrimarySurface->palette = nullptr;
    if (ExDisplay.ExBackBuffer) ExDisplay.ExBackBuffer->palette = nullptr;
    ExDisplay.ExDirectDrawPalette = nullptr;
  }
  if (ExDisplay.ExClipper) {
    // The primary has to let go of the clipper while both still exist; the surface itself is
    // deleted further down.
    if (ExDisplay.ExPrimarySurface) ExDisplay.ExPrimarySurface->SetClipper(nullptr);
    ExDisplay.ExClipper->Release();
    ExDisplay.ExClipper = nullptr;
  }
  // Deleting the ExSurface releases the DirectDraw surface through its destructor.
  // ExDisplay.ExBackBuffer is a second pointer to that same surface, so it is set to null and not
  // released again.
  delete ExSurfaces.back;
  ExSurfaces.back = nullptr;
  ExDisplay.ExBackBuffer = nullptr;
  // The fill needs a live surface, so it comes before the delete.
  if (clear_primary && ExDisplay.ExPrimarySurface) ExFillSurface(ExDisplay.ExPrimarySurface, 0);
  delete ExSurfaces.primary;
  ExSurfaces.primary = nullptr;
  ExDisplay.ExPrimarySurface = nullptr;
  ExSurfaces.exist = false;
}

void ReleaseAll() { ReleaseEverything(false); }

// Makes the primary and its back buffer in one creation call and then fetches the back buffer as
// the attached surface. On failure ReleaseAll deletes both ExSurface objects, so the primary
// reference must not be used after it.
std::int32_t CreateFullScreen() {
  ExSurface& primary = *ExSurfaces.primary;
  primary.desc.dwFlags = ddraw::DDSD_CAPS | ddraw::DDSD_BACKBUFFERCOUNT;
  primary.desc.dwBackBufferCount = 1;
  std::uint32_t caps = ddraw::DDSCAPS_PRIMARYSURFACE | ddraw::DDSCAPS_FLIP | ddraw::DDSCAPS_COMPLEX;
  // In full screen the 3D capability is asked for only together with video memory; a system-memory
  // back buffer goes without it.
  caps |= ExWindow.ExSystemMemoryBackBuffer == 1
              ? ddraw::DDSCAPS_SYSTEMMEMORY
              : ddraw::DDSCAPS_VIDEOMEMORY |
                    (D3DToolbox.D3DRenderModeOpen ? ddraw::DDSCAPS_3DDEVICE : 0);
  primary.desc.ddsCaps.dwCaps = caps;
  if (HRESULT code = primary.Create(); code != kOk) {
    ReleaseAll();
    return code;
  }
  ExDisplay.ExPrimarySurface = primary.surface;
  ddraw::DDSCAPS back_caps{ddraw::DDSCAPS_BACKBUFFER};
  if (HRESULT code = primary.surface->GetAttachedSurface(&back_caps, &ExSurfaces.back->surface);
      code != kOk) {
    ReleaseAll();
    return code;
  }
  ExDisplay.ExBackBuffer = ExSurfaces.back->surface;
  // This back buffer never passes through ExSurface::Create, so its description is read from the
  // surface here.
  ExSurfaces.back->surface->GetSurfaceDesc(&ExSurfaces.back->desc);
  ExSurfaces.ExPresentKind = PRESENT_FLIP;
  ExSurfaces.copy_presentation = false;
  if (ExWindow.ExSystemMemoryBackBuffer == 1) {
    ddraw::DDSURFACEDESC desc;
    // A trial lock finds out whether the primary can be written directly. A refusal is not an
    // error: copy_presentation stays false and the mode is still set.
    if (LockRetrying(primary.surface, &desc) == kOk) {
      primary.surface->Unlock(nullptr);
      ExSurfaces.copy_presentation = true;
    }
  }
  return kOk;
}

// Makes a primary that stands for the whole desktop, a separate off-screen back buffer of the
// mode's size, and a clipper tied to the window. The desktop's depth decides how frames will be
// presented.
std::int32_t CreateWindowed(const DisplayMode& mode) {
  ExSurfaces.copy_presentation = false;
  ExSurface& primary = *ExSurfaces.primary;
  primary.desc.dwFlags = ddraw::DDSD_CAPS;
  primary.desc.ddsCaps.dwCaps = ddraw::DDSCAPS_PRIMARYSURFACE;
  if (primary.Create() != kOk) {
    ReleaseAll();
    return ddraw::E_FAIL;
  }
  ExDisplay.ExPrimarySurface = primary.surface;
  ddraw::DDSURFACEDESC front;
  primary.surface->GetSurfaceDesc(&front);
  ExSurfaces.front_pitch = front.lPitch;
  ExSurfaces.desktop_format = front.ddpfPixelFormat;
  std::int32_t desktop = (front.ddpfPixelFormat.dwFlags & ddraw::DDPF_PALETTEINDEXED8)
                             ? 8
                             : static_cast<std::int32_t>(front.ddpfPixelFormat.dwRGBBitCount);
  bool convert = false;
  // Equal depths can be blitted directly. Otherwise an 8-bit mode can be converted, so 8 on a
  // 32-bit desktop gives PRESENT_CONVERT_32, while 16 on a 32-bit desktop is refused with E_FAIL.
  if (desktop == mode.bits_per_pixel) {
    ExSurfaces.ExPresentKind = PRESENT_BLIT;
  } else if (mode.bits_per_pixel != 8) {
    ReleaseAll();
    return ddraw::E_FAIL;
  } else {
    convert = true;
    if (desktop == 16)
      ExSurfaces.ExPresentKind = PRESENT_CONVERT_16;
    else if (desktop == 24)
      ExSurfaces.ExPresentKind = PRESENT_CONVERT_24;
    else if (desktop == 32)
      ExSurfaces.ExPresentKind = PRESENT_CONVERT_32;
    // Any other desktop depth leaves the kind as it was.
  }
  ExSurface& back = *ExSurfaces.back;
  back.desc.dwFlags = ddraw::DDSD_CAPS | ddraw::DDSD_HEIGHT | ddraw::DDSD_WIDTH;
  back.desc.dwWidth = static_cast<std::uint32_t>(mode.width);
  back.desc.dwHeight = static_cast<std::uint32_t>(mode.height);
  // Without a pixel format of its own, an off-screen surface takes the primary's. A converted
  // frame has to stay 8-bit, so the format is spelled out.
  if (convert) {
    back.desc.dwFlags |= ddraw::DDSD_PIXELFORMAT;
    back.desc.ddpfPixelFormat.dwFlags = ddraw::DDPF_RGB | ddraw::DDPF_PALETTEINDEXED8;
    back.desc.ddpfPixelFormat.dwRGBBitCount = 8;
  }
  std::uint32_t caps = ddraw::DDSCAPS_OFFSCREENPLAIN;
  caps |= ExWindow.ExSystemMemoryBackBuffer == 1 ? ddraw::DDSCAPS_SYSTEMMEMORY
                                                 : ddraw::DDSCAPS_VIDEOMEMORY;
  if (D3DToolbox.D3DRenderModeOpen) caps |= ddraw::DDSCAPS_3DDEVICE;
  back.desc.ddsCaps.dwCaps = caps;
  if (HRESULT code = back.Create(); code != kOk) {
    ReleaseAll();
    return code;
  }
  ExDisplay.ExBackBuffer = back.surface;
  // Each step runs only if the one before succeeded, so the code returned is that of the first
  // failure. The clipper keeps blits to the primary inside the visible parts of the window.
  HRESULT code = ExDisplay.ExDirectDraw2->CreateClipper(0, &ExDisplay.ExClipper, nullptr);
  if (code == kOk) code = ExDisplay.ExClipper->SetHWnd(0, ExWindow.ExWindowHandle);
  if (code == kOk) code = primary.surface->SetClipper(ExDisplay.ExClipper);
  if (code != kOk) {
    ReleaseAll();
    return code;
  }
  return kOk;
}

// Unlocks the back buffer or the primary for the game; 1 when it was
// unlocked, 0 when there is no surface or it refuses.
std::int32_t UnlockBuffer(ExSurface* buffer, bool& locked) {
  // The surface's own locked count and the flag in ExSurfaces change together; when the unlock is
  // refused both keep their values.
  if (!buffer || !buffer->surface) return 0;
  if (buffer->surface->Unlock(nullptr) != kOk) return 0;
  buffer->locked = 0;
  locked = false;
  return 1;
}

}  // namespace

ddraw::HRESULT LockRetrying(ddraw::Surface* surface, ddraw::DDSURFACEDESC* desc) {
  // DirectDraw checks the size field before it fills in a description, so it is set before the
  // first attempt. The loop does not sleep, and a result other than "still drawing", such as a
  // lost surface, ends it at once.
  desc->dwSize = ddraw::kSurfaceDescSize;
  HRESULT result;
  do result = surface->Lock(nullptr, desc, 0, nullptr);
  while (result == ddraw::DDERR_WASSTILLDRAWING);
  return result;
}

// ---- ExSurface ----

ExSurface::ExSurface() { desc.dwSize = ddraw::kSurfaceDescSize; }

ExSurface::~ExSurface() { Release(); }

ddraw::HRESULT ExSurface::Create() {
  HRESULT result = ExDisplay.ExDirectDraw2->CreateSurface(&desc, &surface, nullptr);
  // The requested capabilities are replaced by those the surface really has.
  if (result == kOk) surface->GetCaps(&desc.ddsCaps);
  return result;
}

// Drops references until none is left, whoever took them. Copies of the pointer, such as those in
// ExDisplay, are not touched here and must be cleared by the caller.
std::int32_t ExSurface::Release() {
  if (!surface) return 1;
  while (surface->Release() > 0) {
  }
  surface = nullptr;
  return 0;
}

ddraw::HRESULT ExSurface::RestoreIfLost() {
  if (surface && surface->IsLost() == ddraw::DDERR_SURFACELOST) return surface->Restore();
  return kOk;
}

// Expects a surface to exist; ExLockBackBuffer and ExLockFrontBuffer test for one before they come
// here.
ddraw::HRESULT ExSurface::Lock(ddraw::DDSURFACEDESC* out) {
  HRESULT result = LockRetrying(surface, out);
  if (result == kOk) locked = 1;
  return result;
}

void ExSurface::Unlock() {
  surface->Unlock(nullptr);
  locked = 0;
}

// ---- creation and release ----

std::int32_t ExCreateSurfaces(DisplayMode* real_mode) {
  if (ExSurfaces.surfaces_suspended) return 0;
  if (ExSurfaces.primary || ExSurfaces.back)
    ExFatalError("ExCreateSurfaces: Threnn internal error", "Surfaces already created");
  ExSurfaces.primary = new ExSurface;
  ExSurfaces.back = new ExSurface;
  // Both creators release everything themselves when they fail, so the code can be passed straight
  // on.
  std::int32_t code = ExDisplay.ExFullScreen ? CreateFullScreen() : CreateWindowed(*real_mode);
  if (code != kOk) return code;

  // Locks and restores refuse to work while this is false, so it is set as soon as both surfaces
  // stand.
  ExSurfaces.exist = true;
  if (!ExClearBackBuffer(0)) {
    ReleaseAll();
    return ddraw::E_FAIL;
  }
  // Shows the cleared buffer at once. The result is not used, so a held presentation does not make
  // creation fail.
  ExPresent();

  ddraw::DDSURFACEDESC front, back;
  HRESULT result = ExDisplay.ExPrimarySurface->GetSurfaceDesc(&front);
  if (result == kOk) result = ExDisplay.ExBackBuffer->GetSurfaceDesc(&back);
  if (result != kOk) {
    ReleaseAll();
    return result;
  }
  // Sizes come from the surfaces as made, and the two may differ: an 8-bit game on a 32-bit
  // desktop has 4 bytes per pixel in front and 1 behind.
  ExSurfaces.front_pitch = front.lPitch;
  ExSurfaces.front_bpp = DepthOf(front.ddpfPixelFormat);
  ExSurfaces.front_bytes = ExSurfaces.front_bpp / 8;
  ExSurfaces.back_pitch = back.lPitch;
  ExSurfaces.back_bpp = DepthOf(back.ddpfPixelFormat);
  ExSurfaces.back_bytes = ExSurfaces.back_bpp / 8;

  // A DirectDraw palette exists only for an 8-bit front. On a deeper desktop the colours of an
  // 8-bit game come from the look-up table instead.
  if (ExSurfaces.front_bpp == 8) {
    ddraw::PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = ExWindow.ExPalette[i];
      entries[i] = ddraw::PALETTEENTRY{e.red, e.green, e.blue, e.flags};
    }
    result =
        ExDisplay.ExDirectDraw2->CreatePalette(ddraw::DDPCAPS_8BIT | ddraw::DDPCAPS_ALLOW256,
                                               entries, &ExDisplay.ExDirectDrawPalette, nullptr);
    if (result == kOk) {
      ExDisplay.ExPrimarySurface->SetPalette(ExDisplay.ExDirectDrawPalette);
      ExDisplay.ExBackBuffer->SetPalette(ExDisplay.ExDirectDrawPalette);
    }
  }
  return 0;
}

// Blanks the primary before letting it go, unlike the clean-up after a failed creation, which
// leaves the picture alone.
std::int32_t ExReleaseSurfaces() {
  if (ExSurfaces.surfaces_suspended) return 0;
  ReleaseEverything(true);
  return 0;
}

std::int32_t ExSuspendSurfaces() {
  // The release must come before the flag is set, because ExReleaseSurfaces does nothing while
  // surfaces are suspended.
  ExReleaseSurfaces();
  ExSurfaces.surfaces_suspended = true;
  return 1;
}

// Lifts the ban and makes nothing; a new ExCreateSurfaces call has to follow before there is
// anything to draw on.
std::int32_t ExResumeSurfaces() {
  ExSurfaces.surfaces_suspended = false;
  return 1;
}

ddraw::HRESULT ExRestoreLostSurfaces() {
  if (ExSurfaces.surfaces_suspended || !ExSurfaces.exist) return 0;
  // The primary goes first, and the back buffer is not tried when the primary cannot be restored.
  HRESULT result = ExSurfaces.primary ? ExSurfaces.primary->RestoreIfLost() : kOk;
  if (result != kOk) return result;
  return ExSurfaces.back ? ExSurfaces.back->RestoreIfLost() : kOk;
}

// ---- locks and clears ----

std::int32_t ExLockBackBuffer(ddraw::DDSURFACEDESC* out) {
  if (!ExSurfaces.exist || !ExSurfaces.back || !ExSurfaces.back->surface || !out) return 0;
  if (ExSurfaces.back->Lock(out) != kOk) return 0;
  ExSurfaces.back_locked = true;
  DisplayMode* mode = ExDisplay.current_mode;
  DisplayMode* real = ExDisplay.real_mode;
  // A smaller picture is centred in the larger real mode. For 320x200 inside 640x480 at 16 bits,
  // the pointer moves down (480 - 200) / 2 = 140 rows and right 160 pixels, or 320 bytes. The
  // pitch remains that of the real surface, so callers must step rows by lPitch and not by the
  // width.
  if (ExDisplay.ExFullScreen && mode && mode->alias && real) {
    auto* base = static_cast<std::uint8_t*>(out->lpSurface);
    std::int32_t rows = (real->height - ExDisplay.ExScreenHeight) >> 1;
    std::int32_t columns = (real->width - ExDisplay.ExScreenWidth) >> 1;
    out->lpSurface = base + static_cast<std::ptrdiff_t>(rows) * out->lPitch +
                     static_cast<std::ptrdiff_t>(columns) * (real->bits_per_pixel / 8);
    out->dwWidth = static_cast<std::uint32_t>(mode->width);
    out->dwHeight = static_cast<std::uint32_t>(mode->height);
  }
  return 1;
}

std::int32_t ExUnlockBackBuffer() {
  return UnlockBuffer(ExSurfaces.back, ExSurfaces.back_locked);
}

std::int32_t ExLockFrontBuffer(ddraw::DDSURFACEDESC* out) {
  if (!ExSurfaces.exist || !ExSurfaces.primary || !ExSurfaces.primary->surface || !out) return 0;
  if (ExSurfaces.primary->Lock(out) != kOk) return 0;
  ExSurfaces.front_locked = true;
  if (!ExDisplay.ExFullScreen) {
    win32::RECT window;
    // The lock is already held here, so failure has to unlock again, which also resets
    // front_locked.
    if (!win32::GetWindowRect(ExWindow.ExWindowHandle, &window)) {
      ExUnlockFrontBuffer();
      return 0;
    }
    auto* base = static_cast<std::uint8_t*>(out->lpSurface);
    // The primary covers the desktop, so the pointer is moved to the window's picture. With the
    // window at (100, 50), borders of 4 and 23 and 2 bytes per pixel, that is 73 rows down and 208
    // bytes across. Width and height in the description stay the desktop's.
    out->lpSurface =
        base + static_cast<std::ptrdiff_t>(window.top + ExDisplay.border_y) * out->lPitch +
        static_cast<std::ptrdiff_t>(window.left + ExDisplay.border_x) * ExSurfaces.front_bytes;
  }
  return 1;
}

std::int32_t ExUnlockFrontBuffer() {
  return UnlockBuffer(ExSurfaces.primary, ExSurfaces.front_locked);
}

std::int32_t ExFillSurface(ddraw::Surface* surface, std::uint32_t colour) {
  if (!surface) return 0;
  ddraw::DDBLTFX fx;
  // The colour is a raw pixel value in the surface's own format: a palette index at 8 bits, or
  // 0xF800 for red in 5-6-5.
  fx.dwFillColor = colour;
  return surface->Blt(nullptr, nullptr, nullptr, ddraw::DDBLT_COLORFILL | ddraw::DDBLT_WAIT, &fx) ==
                 kOk
             ? 1
             : 0;
}

std::int32_t ExClearBackBuffer(std::uint32_t colour) {
  if (ExSurfaces.surfaces_suspended) return 1;
  return ExFillSurface(ExDisplay.ExBackBuffer, colour);
}

std::int32_t ExClearFrontBuffer(std::uint32_t colour) {
  if (ExSurfaces.surfaces_suspended) return 1;
  if (!ExDisplay.ExPrimarySurface) return 0;
  ddraw::DDSCAPS caps;
  ExDisplay.ExPrimarySurface->GetCaps(&caps);
  if (caps.dwCaps & ddraw::DDSCAPS_MODEX) return 1;
  return ExFillSurface(ExDisplay.ExPrimarySurface, colour);
}

void ExResetSurfaceState() {
  // Overwrites the owning pointers without deleting what they point to.
  ExSurfaces = ExSurfaceBlock{};
  ExPaletteLookup = PaletteLookupBlock{};
}
