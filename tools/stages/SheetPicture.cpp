/*
 * Hides the stage's item choice while a picture is drawn, and just draws when there is no choice
 * or it is already hidden.
 */
#include "SheetPicture.h"

#include "engine/scene/Object.h"
#include "stage/Stage.h"
#include "stage/ui/uiSelectItem.h"

namespace tw::stages {

Bitmap sheetPicture(const std::function<Bitmap()>& draw) {
    Object* choice = Stage::inst && Stage::inst->SelectItemUI ? &Stage::inst->SelectItemUI->object() : nullptr;
    if (!choice || !choice->activeSelf())
        return draw();
    choice->setActive(false);
    Bitmap picture = draw();
    choice->setActive(true);
    return picture;
}

} // namespace tw::stages
