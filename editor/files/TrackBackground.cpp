/*
 * Creates the track background from the given file, after storing the main viewport's scaled width
 * and height as floats.
 */
#include "editor/files/TrackBackground.h"

#include "editor/forms/frmMain.h"
#include "shared/DeviceAndCamera.h"
#include "world/objects/clsBackground.h"

void CreateTrackBackground(const std::string& path) {
    gScreenWidthF = static_cast<float>(frmMain.viewport.ScaleWidth);
    gScreenHeightF = static_cast<float>(frmMain.viewport.ScaleHeight);
    gBackground.create(path);
}
