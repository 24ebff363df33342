#pragma once
// A fresh folder for one test's files, removed with everything in it at the end.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace reliability {

class ReliabilityFolder {
  public:
    ReliabilityFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jp-reliability-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ReliabilityFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ReliabilityFolder(const ReliabilityFolder&) = delete;
    ReliabilityFolder& operator=(const ReliabilityFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace reliability
