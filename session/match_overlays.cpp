#include "session/match_overlays.h"

#include "platform/data_files.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"

namespace {
// The small screens of the software renderer take the pictures drawn for
// 512 pixels.
constexpr std::int32_t kFullMenuWidth = 640;
}  // namespace

LoadedFile LoadMatchMenuGraphics() {
  const bool small_screen =
      RenderPath.SoftwareRendererActive && RenderGlobals.ScreenWidth < kFullMenuWidth;
  return LoadMatchFile(small_screen ? "GAMEDATA\\512_ing.MAD" : "GAMEDATA\\INGFREND.MAD",
                       DISK_MAXIMUM_ONLY);
}
