/*
 * Gives a test its own content tree in the temp folder, under a random name, so it can break or
 * rewrite files without touching the source tree. Reading and writing are binary, which lets tests
 * compare files byte for byte.
 */
#pragma once
// A scratch copy of the shipped content folder, removed afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace toolstest {

class ContentCopy {
public:
    ContentCopy() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("jp-tools-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::copy(std::filesystem::path(JP_SOURCE_DIR) / "content", dir_,
                              std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() {
        // The error_code overload does not report failure by throwing, which would end the process
        // inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A second owner would delete the same folder.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path press() const { return dir_ / "games" / "press"; }
    std::string read(const std::filesystem::path& p) const {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::filesystem::path& p, const std::string& text) const {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace toolstest
