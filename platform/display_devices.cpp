// The display device list: every device with its capabilities, its modes in
// the game's order (with the aliases it adds) and its 3D drivers; the
// display objects of the selected device.
#include <cstdlib>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

// Records live in ExAlloc memory and are later given back with a plain ExFree, which runs no
// destructor, so T must not own anything that needs one. T{} gives the fields defined starting
// values; the list walks rely on a null next in the last record.
template <typename T>
T* NewRecord() {
  void* memory = ExAlloc(sizeof(T));
  if (!memory) ExReportOutOfMemory();
  return new (memory) T{};
}

// Both interfaces hold their own reference, so each is released. The pointers are cleared because
// ListDevice and ExCreateObjects create an object only where they find null; a stale pointer would
// make the next device be listed through the previous one's driver.
void ReleaseDirectDraw() {
  if (ExDisplay.ExDirectDraw2) ExDisplay.ExDirectDraw2->Release();
  ExDisplay.ExDirectDraw2 = nullptr;
  if (ExDisplay.ExDirectDraw) ExDisplay.ExDirectDraw->Release();
  ExDisplay.ExDirectDraw = nullptr;
}

// The desktop's depth, read while the first device is listed, before any
// mode of the enumeration is set.
void RecordDesktopDepth(ddraw::DirectDraw* dd) {
  // A failed query leaves ExDesktopBpp as it was. A palettised desktop counts as 8 bits whatever
  // its bit count says.
  ddraw::DDSURFACEDESC desktop;
  if (dd->GetDisplayMode(&desktop) != 0) return;
  ExDisplay.ExDesktopBpp = (desktop.ddpfPixelFormat.dwFlags & ddraw::DDPF_PALETTEINDEXED8)
                               ? 8
                               : static_cast<std::int32_t>(desktop.ddpfPixelFormat.dwRGBBitCount);
}

// Enumeration's steps 2 to 7 for one device; false when one fails.
bool ListDevice(DisplayDevice* device) {
  // A null GUID asks DirectDraw for the active display driver, which is how the primary device is
  // reported.
  ddraw::GUID* guid = device->has_guid ? &device->guid : nullptr;
  if (!ExDisplay.ExDirectDraw &&
      ddraw::DirectDrawCreate(guid, &ExDisplay.ExDirectDraw, nullptr) != 0)
    return false;
  if (!ExDisplay.ExDirectDraw2) {
    void* second = nullptr;
    if (ExDisplay.ExDirectDraw->QueryInterface(ddraw::IID_IDirectDraw2, &second) != 0) return false;
    ExDisplay.ExDirectDraw2 = static_cast<ddraw::DirectDraw*>(second);
  }
  ddraw::DirectDraw* dd = ExDisplay.ExDirectDraw2;
  if (dd->GetCaps(&device->driver_caps, &device->emulation_caps) != 0) return false;
  // True only for the first device: the callback links the record into the list before calling
  // here, so the head already points to it.
  if (device == ExDisplay.ExDisplayDevices) RecordDesktopDepth(dd);
  // 0x53 is exclusive, full screen, Mode X and reboot allowed, the same level that full-screen
  // play uses. The test mode below needs the exclusive level.
  if (dd->SetCooperativeLevel(ExWindow.ExWindowHandle, 0x53) != 0) return false;
  if (dd->EnumDisplayModes(0, nullptr, &device->modes, ExModeEnumCallback) != 0) return false;
  // The 3D drivers are listed in a 16-bit test mode. If that mode or the 3D interface is refused
  // the device just has no drivers; it does not count as failed.
  if (dd->SetDisplayMode(640, 480, 16, 0, 0) == 0) {
    void* d3d = nullptr;
    if (dd->QueryInterface(ddraw::IID_IDirect3D2, &d3d) == 0) {
      auto* direct3d = static_cast<ddraw::Direct3D2*>(d3d);
      direct3d->EnumDevices(D3DEnumDevicesCallback, device);
      direct3d->Release();
    }
    dd->RestoreDisplayMode();
  }
  // Back to the normal level before the object is released. This result also decides whether the
  // enumeration goes on to the next device.
  return dd->SetCooperativeLevel(ExWindow.ExWindowHandle, ddraw::DDSCL_NORMAL) == 0;
}

// Frees one driver with its texts and texture formats but follows neither of its links, so the
// caller must read next or next_in_chain beforehand.
void FreeDriver(D3DDriver* driver) {
  ExFree(driver->name);
  ExFree(driver->description);
  for (D3DTextureFormat* f = driver->texture_formats; f;) {
    D3DTextureFormat* next = f->next;
    ExFree(f);
    f = next;
  }
  ExFree(driver);
}

}  // namespace

// The game window must exist, since each device takes its cooperative level on it. Setting test
// modes can move or resize windows, so the rectangle is remembered first and put back at the end,
// with drawing locked in between. The callback appends to the list, so an old list has to be freed
// before this is called again.
std::int32_t ExEnumerateDisplayDevices() {
  win32::RECT remembered;
  win32::GetWindowRect(ExWindow.ExWindowHandle, &remembered);
  win32::LockWindowUpdate(ExWindow.ExWindowHandle);
  if (ddraw::DirectDrawEnumerateA(ExDeviceEnumCallback, &ExDisplay.ExDisplayDevices) != 0)
    ExReportDirectXMissing();
  win32::LockWindowUpdate(nullptr);
  // SetWindowPos takes a width and height, not the far corner, hence the differences.
  win32::SetWindowPos(ExWindow.ExWindowHandle, nullptr, remembered.left, remembered.top,
                      remembered.right - remembered.left, remembered.bottom - remembered.top,
                      win32::SWP_NOZORDER);
  return 0;
}

// Runs once for each reported device and appends a record, so the list keeps the reported order.
// Returning 0 stops the enumeration, which DirectDraw does not treat as an error.
win32::BOOL ExDeviceEnumCallback(ddraw::GUID* guid, const char* description, const char* name,
                                 void* list_head) {
  auto** tail = static_cast<DisplayDevice**>(list_head);
  while (*tail) tail = &(*tail)->next;
  DisplayDevice* device = NewRecord<DisplayDevice>();
  *tail = device;
  device->description = ExCopyText(description);
  device->name = ExCopyText(name);
  if (guid) {
    device->has_guid = 1;
    device->guid = *guid;
  }
  // A device that fails part-way stays listed as far as it was filled, and
  // the enumeration stops.
  bool ok = ListDevice(device);
  // Done on success and failure alike, so the next device starts with no display object.
  ReleaseDirectDraw();
  return ok ? 1 : 0;
}

// An insertion sort into the list whose head is passed as the context. With 512x384x16 and
// 800x600x16 listed, 640x480x16 passes the first, which is narrower, and is linked before the
// second. A mode equal to a listed one goes in front of it.
ddraw::HRESULT ExModeEnumCallback(ddraw::DDSURFACEDESC* desc, void* list_head) {
  auto** link = static_cast<DisplayMode**>(list_head);
  DisplayMode* mode = NewRecord<DisplayMode>();
  mode->width = static_cast<std::int32_t>(desc->dwWidth);
  mode->height = static_cast<std::int32_t>(desc->dwHeight);
  mode->bits_per_pixel = static_cast<std::int32_t>(desc->ddpfPixelFormat.dwRGBBitCount);
  mode->desc = *desc;
  // By depth; within a depth before the first mode at least as wide and as
  // high, else behind the modes of that depth.
  while (*link) {
    DisplayMode* m = *link;
    if (m->bits_per_pixel > mode->bits_per_pixel) break;
    if (m->bits_per_pixel == mode->bits_per_pixel && m->width >= mode->width &&
        m->height >= mode->height)
      break;
    link = &m->next;
  }
  mode->next = *link;
  *link = mode;
  return ddraw::DDENUMRET_OK;
}

// Keeps display interfaces that already exist but treats an existing 3D interface as a fatal
// error, so ExReleaseObjects must come between two calls. With no device selected it uses the
// active display driver.
void ExCreateObjects() {
  DisplayDevice* device = ExDisplay.selected_device;
  ddraw::GUID* guid = device && device->has_guid ? &device->guid : nullptr;
  if (!ExDisplay.ExDirectDraw &&
      ddraw::DirectDrawCreate(guid, &ExDisplay.ExDirectDraw, nullptr) != 0)
    ExReportDirectXMissing();
  if (!ExDisplay.ExDirectDraw2) {
    void* second = nullptr;
    if (ExDisplay.ExDirectDraw->QueryInterface(ddraw::IID_IDirectDraw2, &second) != 0)
      ExReportDirectXMissing();
    ExDisplay.ExDirectDraw2 = static_cast<ddraw::DirectDraw*>(second);
  }
  if (ExDisplay.ExDirect3D2)
    ExFatalError("ExCreateObjects: Threnn internal error", "D3D object already exists");
  void* d3d = nullptr;
  // Without the 3D interface the game cannot run: say so, as for a missing
  // display interface, rather than vanishing without a word.
  if (ExDisplay.ExDirectDraw2->QueryInterface(ddraw::IID_IDirect3D2, &d3d) != 0)
    ExReportDirectXMissing();
  ExDisplay.ExDirect3D2 = static_cast<ddraw::Direct3D2*>(d3d);
}

// Can be called when only some or none of the objects exist, as each pointer is tested and
// cleared.
std::int32_t ExReleaseObjects() {
  if (ExDisplay.ExDirect3D2) ExDisplay.ExDirect3D2->Release();
  ExDisplay.ExDirect3D2 = nullptr;
  ReleaseDirectDraw();
  return 0;
}

// Exact match in the selected device's list, aliases included. out may be null when only the
// answer matters, and is left alone when nothing matches.
std::int32_t ExFindMode(DisplayMode** out, std::int32_t width, std::int32_t height,
                        std::int32_t bpp) {
  if (!ExDisplay.selected_device) return 0;
  for (DisplayMode* m = ExDisplay.selected_device->modes; m; m = m->next)
    if (m->width == width && m->height == height && m->bits_per_pixel == bpp) {
      if (out) *out = m;
      return 1;
    }
  return 0;
}

// The list order makes the first match the nearest: for 600x400x16 among 512x384, 640x480 and
// 800x600 it gives 640x480. The result can be an alias.
std::int32_t ExFindModeAtLeast(DisplayMode** out, std::int32_t width, std::int32_t height,
                               std::int32_t bpp) {
  if (!ExDisplay.selected_device) return 0;
  for (DisplayMode* m = ExDisplay.selected_device->modes; m; m = m->next)
    if (m->bits_per_pixel == bpp && m->width >= width && m->height >= height) {
      if (out) *out = m;
      return 1;
    }
  return 0;
}

DisplayMode* ExFindModeAtLeast(std::int32_t width, std::int32_t height, std::int32_t bpp) {
  DisplayMode* mode = nullptr;
  return ExFindModeAtLeast(&mode, width, height, bpp) ? mode : nullptr;
}

// Bit 0 of flags keeps the step within the current depth. *mode changes only when 1 is returned,
// so a caller can loop on the result.
std::int32_t ExNextMode(DisplayMode** mode, std::uint32_t flags) {
  if (!mode || !*mode) return 0;
  DisplayMode* next = (*mode)->next;
  if (!next) return 0;
  if ((flags & 1) && next->bits_per_pixel != (*mode)->bits_per_pixel) return 0;
  *mode = next;
  return 1;
}

// The list has forward links only, so this walks from the head and remembers the mode before. A
// mode that is not in the selected device's list gives 0.
std::int32_t ExPreviousMode(DisplayMode** mode, std::uint32_t flags) {
  if (!mode || !*mode || !ExDisplay.selected_device) return 0;
  DisplayMode* previous = nullptr;
  for (DisplayMode* m = ExDisplay.selected_device->modes; m; previous = m, m = m->next) {
    if (m != *mode) continue;
    if (!previous) return 0;
    if ((flags & 1) && previous->bits_per_pixel != m->bits_per_pixel) return 0;
    *mode = previous;
    return 1;
  }
  return 0;
}

// Returns 1 if the mode is listed afterwards, whether it was added now or already there. The alias
// goes directly before the first mode that can hold it, because the full-screen change finds the
// real mode by following next past the aliases.
std::int32_t ExAddAliasMode(std::int32_t width, std::int32_t height, std::int32_t bpp) {
  if (ExFindMode(nullptr, width, height, bpp)) return 1;
  if (!ExDisplay.selected_device) return 0;
  for (DisplayMode** link = &ExDisplay.selected_device->modes; *link; link = &(*link)->next) {
    DisplayMode* m = *link;
    // The list is sorted by depth, so nothing further on can match.
    if (m->bits_per_pixel > bpp) return 0;
    if (m->bits_per_pixel == bpp && m->width >= width && m->height >= height) {
      DisplayMode* alias = NewRecord<DisplayMode>();
      alias->width = width;
      alias->height = height;
      alias->bits_per_pixel = bpp;
      // The description stays that of the real mode, even when m is itself an alias, since that
      // one copied it the same way.
      alias->desc = m->desc;
      alias->alias = 1;
      alias->next = m;
      *link = alias;
      return 1;
    }
  }
  return 0;
}

void ExFreeDisplayDevices() {
  for (DisplayDevice* device = ExDisplay.ExDisplayDevices; device;) {
    DisplayDevice* next = device->next;
    ExFree(device->description);
    ExFree(device->name);
    for (DisplayMode* m = device->modes; m;) {
      DisplayMode* next_mode = m->next;
      ExFree(m);
      m = next_mode;
    }
    // Once the toolbox has chained the drivers, the chain owns them and they are freed below. The
    // same records also hang on the device lists, so freeing both would free them twice.
    if (!D3DToolbox.D3DDriverChain)
      for (D3DDriver* d = device->d3d_drivers; d;) {
        D3DDriver* next_driver = d->next;
        FreeDriver(d);
        d = next_driver;
      }
    ExFree(device);
    device = next;
  }
  for (D3DDriver* d = D3DToolbox.D3DDriverChain; d;) {
    D3DDriver* next_driver = d->next_in_chain;
    FreeDriver(d);
    d = next_driver;
  }
  D3DToolbox.D3DDriverChain = nullptr;
  ExDisplay.ExDisplayDevices = nullptr;
  // These pointed into the lists just freed.
  ExDisplay.selected_device = nullptr;
  ExDisplay.start_mode = nullptr;
  ExDisplay.current_mode = nullptr;
  ExDisplay.real_mode = nullptr;
}

// Appends to the device passed as the context, in reported order. The capabilities are not kept
// here, and returning 1 asks for the next driver.
ddraw::HRESULT D3DEnumDevicesCallback(ddraw::GUID*, const char* description, const char* name,
                                      const ddraw::D3DDeviceInfo*, const ddraw::D3DDeviceInfo*,
                                      void* context) {
  auto* device = static_cast<DisplayDevice*>(context);
  D3DDriver** tail = &device->d3d_drivers;
  while (*tail) tail = &(*tail)->next;
  D3DDriver* driver = NewRecord<D3DDriver>();
  driver->name = ExCopyText(name);
  driver->description = ExCopyText(description);
  *tail = driver;
  return 1;
}

namespace display_testing {

// A mode change fails here by way of its surfaces. Each change stops at its first failed surface,
// so count is also the number of changes that fail.
void FailModeChanges(int count) {
  ddraw::testing::FailNext(ddraw::testing::Operation::CreateSurface, count);
}

// Overwrites the blocks without freeing the lists they hold; ExFreeDisplayDevices has to run first
// for those.
void Reset() {
  ddraw::testing::Reset();
  ExDisplay = ExDisplayBlock{};
  D3DToolbox = D3DToolboxBlock{};
  ExResetSurfaceState();
}

}  // namespace display_testing
