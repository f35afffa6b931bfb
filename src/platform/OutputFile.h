#pragma once
#include <string>
#include <string_view>

namespace lg {

// Writes a whole file (replacing it) and makes sure every byte reached it: a short write, a failed flush or
// close all count. On failure the partial file is removed and why says what went wrong.
bool WriteWholeFile(const std::string& file, std::string_view data, std::string& why);

// Removes what a failed write left at file, when it is a regular file (never a device such as /dev/full).
void RemovePartialFile(const std::string& file);

}  // namespace lg
