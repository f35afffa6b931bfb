/*
 * Reads a regular file into a string, in chunks of up to 64 KiB and up to a byte cap.
 */
#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lg {

ReadResult ReadSmallFile(const std::string& file, size_t most, std::string& text, bool& more,
                         int& errorNumber) {
    text.clear();
    more = false;
    errorNumber = 0;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        errorNumber = errno;
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    char chunk[64 * 1024];
    ReadResult result = ReadResult::Read;
    while (true) {
        // One byte past the cap tells a file of exactly `most` bytes from a larger one.
        size_t want = std::min(sizeof chunk, most + 1 - text.size());
        ssize_t n = ::read(fd, chunk, want);
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            errorNumber = errno;
            result = ReadResult::Failed;
        }
        if (n <= 0) break;
        text.append(chunk, static_cast<size_t>(n));
        // With most = 10, an 11-byte file is cut to 10 and sets more; a 10-byte file meets the end
        // on its extra one-byte read.
        if (text.size() > most) {
            text.resize(most);
            more = true;
            break;
        }
    }
    ::close(fd);
    // A failure midway leaves no partial text.
    if (result != ReadResult::Read) text.clear();
    return result;
}

}  // namespace lg
