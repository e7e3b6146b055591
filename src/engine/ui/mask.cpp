/*
 * Lists the mask components' loadable fields: showGraphic for Mask, none for RectMask.
 */
#include "engine/ui/mask.h"

#include "engine/content/fields.h"

namespace engine {

void RectMask::Describe(Fields&) {}

void Mask::Describe(Fields& fields) {
    fields.Optional("showGraphic", _showGraphic);
}

}  // namespace engine
