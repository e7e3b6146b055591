// OpenGL ES for the .cpp files of the renderer only; no public header includes it.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace engine {

/// Logs every pending GL error with the place that found it. Returns false when there was one.
bool CheckGlErrors(std::string_view place);

}  // namespace engine
