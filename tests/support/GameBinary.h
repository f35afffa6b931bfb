#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lg {

// The built game beside the tests: they run from <build>/tests, the game is <build>/lettergarden.
inline std::filesystem::path GamePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "lettergarden";
}

// A whole file as text (empty when it cannot be read).
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace lg
