#pragma once
#include <cstddef>
#include <string>

namespace lg {

// How reading a small file went.
enum class ReadResult {
    Read,        // all of it, or its first `most` bytes when `more` is set
    Missing,     // nothing at the path
    NotRegular,  // a folder, a pipe, a device: nothing was read from it
    Failed,      // it could not be opened or read; errorNumber says why
};

// Reads a regular file of at most `most` bytes into text, setting more when it held more. It never waits:
// a pipe in place of the file is refused, not opened for reading, and what was opened is what is checked.
// The cap holds on the bytes read, whatever size the file claims.
ReadResult ReadSmallFile(const std::string& file, size_t most, std::string& text, bool& more,
                         int& errorNumber);

}  // namespace lg
