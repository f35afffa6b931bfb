/*
 * Maps a regular file for reading and unmaps it on the next Open or on destruction, so a pointer
 * from Data is good only until then.
 */
#include "platform/sdl/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lg {

MappedFile::~MappedFile() {
    Close();
}

void MappedFile::Close() {
    if (data) munmap(data, size);
    data = nullptr;
    size = 0;
}

bool MappedFile::Open(const std::string& file) {
    Close();
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // A mapping of length zero is an error, so an empty file counts as not opened.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data = mapped;
            size = static_cast<size_t>(info.st_size);
        }
    }
    // The mapping holds the file on its own.
    close(fd);
    return data != nullptr;
}

}  // namespace lg
