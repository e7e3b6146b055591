#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// A throw-away content folder, made the content root while it lives.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    /// Writes `text` to `relative` inside the folder.
    void Write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::filesystem::path _previousRoot;
};

}  // namespace testing_support
