/*
 * Resolves a skin id by walking the list in order and passing over unset references.
 */
#include "data/skin_config.h"

namespace data {

SkinConfig* SkinConfigList::GetById(const std::string& id) const {
    for (const engine::Ref<SkinConfig>& skin : _skinConfigs)
        if (skin && skin->Id() == id) return skin.TryGet();
    return _defaultSkinConfig.TryGet();
}

}  // namespace data
