#pragma once

#include "engine/core/object.h"

#include <string>

namespace engine {

class Fields;

/// Something loaded once from content and shared by identity: configuration, models, sprites, sounds, templates.
/// Assets live until the App ends.
class Asset : public Object {
public:
    /// The content path it was loaded from, without extension: "config/game_settings".
    const std::string& Path() const { return _path; }
    /// Lists the fields of a configuration asset, as components do.
    virtual void Describe(Fields& fields);

private:
    friend class Resources;
    std::string _path;
};

}  // namespace engine
