#pragma once
// Builds a GLES 3 shader program from its two sources. On failure returns 0
// and puts the driver's log, prefixed by `what`, in `error`.
#include <string>
#include <string_view>

namespace engine {

unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, std::string_view what,
                       std::string& error);

}  // namespace engine
