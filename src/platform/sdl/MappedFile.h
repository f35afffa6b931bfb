#pragma once
#include <cstddef>
#include <string>

namespace lg {

// A file's bytes mapped read-only into memory: pages are read from the file when first touched and can be
// dropped and read again by the system, so that a typeface of which a few dozen glyphs are drawn costs its
// touched pages, not the whole file on the heap. Empty when the file cannot be read.
class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps a file in place of the one mapped before; false (and empty) when it cannot.
    bool Open(const std::string& file);
    const void* Data() const { return data; }
    size_t Size() const { return size; }

  private:
    void Close();
    void* data = nullptr;
    size_t size = 0;
};

}  // namespace lg
