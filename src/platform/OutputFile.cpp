/*
 * Writes a file in full or reports why it could not, removing the partial result on failure.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lg {

void RemovePartialFile(const std::string& file) {
    struct stat info {};
    // lstat does not follow symbolic links, so a link is left in place.
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
}

bool WriteWholeFile(const std::string& file, std::string_view data, std::string& why) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    int failure = 0;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // A signal interrupted the call before any byte was written; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero-byte write sets no errno, so it is reported as a full disk.
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // An earlier write error takes precedence over one from close.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) return true;
    why = std::strerror(failure);
    RemovePartialFile(file);
    return false;
}

}  // namespace lg
