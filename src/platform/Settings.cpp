#include "platform/Settings.h"
#include "platform/UserPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/FileRead.h"
#include "platform/Log.h"

namespace lg {
namespace {

// Reports on bad lines stay short even for a file full of junk.
constexpr int MaxReportedBadLines = 3;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself survive a power cut; a failure here only weakens that promise.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process's umask, read without changing it: umask() is read only by setting it, which would race with
// files that other threads make meanwhile (the progress database's journal).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
    return 022;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path(std::move(path)) {
    Load();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    if (!IsValidKey(key)) {
        Log::Write("Settings: the key \"" + std::string(key) +
                   "\" cannot be stored (letters, digits, _ . - only)");
        return;
    }
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return;
    values[std::string(key)] = value;
    if (!path.empty()) Save();
}

void SettingsStore::Load() {
    values.clear();
    if (path.empty()) return;

    // Never waited on: a pipe in its place cannot stop the game before it starts.
    std::string data;
    bool more = false;
    int errorNumber = 0;
    switch (ReadSmallFile(path, MaxFileBytes, data, more, errorNumber)) {
        case ReadResult::Read:
            break;
        case ReadResult::Missing:
            Log::Write("Settings: no file at " + path + " yet, starting with no settings");
            return;
        case ReadResult::NotRegular:
            Log::Write(
                "Settings: cannot read " + path +
                ": not a regular file (a folder, a pipe or a device); the choices last for this run only");
            refusedReported = true;
            return;
        case ReadResult::Failed:
            Log::Write("Settings: cannot read " + path + " (" + std::strerror(errorNumber) +
                       "), starting with no settings");
            return;
    }
    if (more) {
        // Keep only whole lines from the first part: a line cut in the middle could read as a wrong value.
        size_t lastBreak = data.rfind('\n');
        data.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
        Log::Write("Settings: " + path + " is larger than " + std::to_string(MaxFileBytes) +
                   " bytes; only its first " + std::to_string(data.size()) + " bytes were read");
    }
    // Some editors start a text file with a byte-order mark.
    if (data.starts_with("\xEF\xBB\xBF")) data.erase(0, 3);

    int lineNumber = 0;
    int badLines = 0;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string_view line = Trim(std::string_view(data).substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty()) continue;

        size_t equals = line.find('=');
        bool good = equals != std::string_view::npos;
        std::string_view key, text;
        int value = 0;
        if (good) {
            key = Trim(line.substr(0, equals));
            text = Trim(line.substr(equals + 1));
            auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), value);
            good = IsValidKey(key) && !text.empty() && status == std::errc() &&
                   rest == text.data() + text.size();
        }
        if (!good) {
            if (++badLines <= MaxReportedBadLines)
                Log::Write("Settings: line " + std::to_string(lineNumber) + " of " + path +
                           " is not KEY=number, skipped");
            continue;
        }
        values[std::string(key)] = value;
    }
    if (badLines > MaxReportedBadLines)
        Log::Write("Settings: " + std::to_string(badLines) + " bad lines in " + path +
                   " were skipped in all");
}

bool SettingsStore::MayReplace() {
    // A link is replaced, not written through, unless it leads to something that is not a regular file.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    if (S_ISLNK(info.st_mode) && (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))) return true;
    if (!refusedReported)
        Log::Write("Settings: " + path +
                   " is not a regular file and is not replaced; the choices last for this run only");
    refusedReported = true;
    return false;
}

bool SettingsStore::Save() {
    if (!MayReplace()) return false;
    std::string data;
    for (const auto& [key, value] : values) data += key + "=" + std::to_string(value) + "\n";

    std::filesystem::path file(path);
    std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Write("Settings: cannot create the folder " + folder.string() + " (" + error.message() +
                   "); the change lasts for this run only");
        return false;
    }

    // The file keeps the mode it was given; a new one is readable by all, as any new file would be.
    struct stat info {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        mode = info.st_mode & 07777;
    } else {
        mode = 0644 & ~CurrentUmask();
    }

    // A name of its own: another game saving at the same moment, or a link planted where a shared name
    // would be, cannot touch this write.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Write("Settings: cannot write in " + (folder.empty() ? std::string(".") : folder.string()) +
                   " (" + std::strerror(errno) + "); the change lasts for this run only");
        return false;
    }
    if (tempFileHook) tempFileHook(temp);
    bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Write("Settings: cannot replace " + path + " (" + std::strerror(failure) +
                   "); the change lasts for this run only");
        return false;
    }
    SyncFolder(folder);
    return true;
}

namespace {
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>("");
    return store;
}
}  // namespace

void Settings::Open(const std::string& path) {
    Current() = std::make_unique<SettingsStore>(path);
}
int Settings::GetInt(std::string_view key, int fallback) {
    return Current()->GetInt(key, fallback);
}
void Settings::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}
bool Settings::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
const std::string& Settings::Path() {
    return Current()->Path();
}

std::string Settings::DefaultPath(std::string_view folder) {
    return UserPath("XDG_CONFIG_HOME", ".config", folder, "settings");
}

}  // namespace lg
