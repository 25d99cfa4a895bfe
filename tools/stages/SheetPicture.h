#pragma once

#include "engine/render/Bitmap.h"

#include <functional>

namespace tw::stages {

/// The picture of the stage now played, for its contact sheet, drawn by `draw`. A bag that the hero opens as the
/// stage begins puts its item choice over the stage, which would hide the layout that a reviewer looks for: the choice
/// is put away for the picture and brought back after it.
Bitmap sheetPicture(const std::function<Bitmap()>& draw);

} // namespace tw::stages
