#pragma once

#include "engine/content/fields.h"

#include <cstdint>

namespace data {

/// The worlds that locations belong to.
enum class EWorldType : int32_t { None = 0, RirirDazuzod = 1, Alphabet = 2, Candyland = 3, Nextbot = 4, Cube = 5 };

}  // namespace data

LONGARM_ENUM(data::EWorldType, "None", "RirirDazuzod", "Alphabet", "Candyland", "Nextbot", "Cube");
