/*
 * Fills three rows of RendererDriverTable, each holding a leading 1 and then the driver's probe,
 * select, deselect and reset functions in that order.
 */
#include "hwrender/renderer_driver_rows.h"

#include "hwrender/display_toolbox_driver.h"
#include "hwrender/glide_driver.h"
#include "render/renderer_drivers.h"

void InstallHardwareRendererRows() {
  RendererDriverTable[kGlideDriverRow] = {1, fxProbe, fxSelect, fxDeselect, fxReset};
  RendererDriverTable[kPowerVrDriverRow] = {1, dlProbePvr, dlSelectPvr, dlDeselectPvr, dlResetPvr};
  RendererDriverTable[kDirect3DDriverRow] = {1, dlProbeD3D, dlSelectD3D, dlDeselectD3D, dlResetD3D};
}
