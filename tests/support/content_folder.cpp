/*
 * Makes a uniquely named folder under the system's temporary directory and points the content root
 * at it until destruction, when the earlier root comes back. Objects that overlap must therefore
 * end in reverse order of creation.
 */
#include "support/content_folder.h"

#include "engine/content/resources.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

ContentFolder::ContentFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longarm-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
    _previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(_path);
    Write("config/build.json", R"({"scenes": []})");
}

ContentFolder::~ContentFolder() {
    engine::Resources::SetRoot(_previousRoot);
    // Passing an error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void ContentFolder::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
