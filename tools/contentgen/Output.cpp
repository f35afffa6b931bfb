/*
 * Fills the output folder from two sources, generated files and hand-made overrides, and tidies up
 * after earlier runs. Write, CopyIn and CopyOverrides all note their paths in `made`, and
 * RemoveStale compares that set with the record of the previous run to find files nobody makes any
 * more. It therefore has to run last, or files still to be made would be deleted as stale and left
 * out of the new record. Problem judges each override once and keeps the verdict, so skipping,
 * copying and reporting agree with each other.
 */
#include "Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

#include "platform/AssetInfo.h"

namespace lg::content {

namespace fs = std::filesystem;

namespace {

// pwrite may take fewer bytes than asked, so the loop moves the pointer and the file offset on by
// what was written. An interrupted call is retried, and a return of 0 counts as failure because
// repeating it might never end.
bool WriteAll(int fd, const char* data, size_t bytes, off_t at) {
    while (bytes > 0) {
        ssize_t n = ::pwrite(fd, data, bytes, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        bytes -= static_cast<size_t>(n);
        at += n;
    }
    return true;
}

// Copies the bytes from..to of one file into the same place of another.
bool CopyRange(int in, int out, off_t from, off_t to) {
    std::vector<char> buffer(1 << 16);
    while (from < to) {
        size_t want = static_cast<size_t>(std::min<off_t>(to - from, static_cast<off_t>(buffer.size())));
        ssize_t n = ::pread(in, buffer.data(), want, from);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 before `to` means the file became shorter during the copy, which fails
        // rather than leaving zeros in its place.
        if (n <= 0) return false;
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(n), from)) return false;
        from += n;
    }
    return true;
}

bool CopyExtents(int in, int out, off_t size) {
    // The file's size first, so that the holes between the extents written stay holes.
    if (::ftruncate(out, size) != 0) return false;
    off_t at = 0;
    while (at < size) {
        // Each round finds the next data at or after `at`, then the hole that ends it. With data
        // only in bytes 8192 to 12288, the first round copies that range and sets `at` to 12288,
        // and the next lseek answers ENXIO.
        off_t data = ::lseek(in, at, SEEK_DATA);
        if (data < 0) {
            // No data after this point (ENXIO), or a filesystem that cannot tell: copy the rest whole.
            return errno == ENXIO || CopyRange(in, out, at, size);
        }
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0) hole = size;
        if (!CopyRange(in, out, data, hole)) return false;
        at = hole;
    }
    return true;
}

}  // namespace

bool CopySparse(const fs::path& from, const fs::path& to) {
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO; the S_ISREG check
    // below then turns it away.
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    // The copy replaces whatever was there, a link too, rather than writing through it.
    ::unlink(to.c_str());
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = out >= 0 && CopyExtents(in, out, info.st_size);
    // Some filesystems report a failed write only at close, so its result counts towards success.
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

Output::Output(fs::path root, fs::path overrideDir)
    : root(std::move(root)), overrideDir(std::move(overrideDir)) {}

const std::string& Output::Problem(const fs::path& file) const {
    auto it = problems.find(file);
    if (it != problems.end()) return it->second;
    std::string problem;
    std::string ending = file.extension().string();
    if (ending == ".png" || ending == ".svg") {
        glm::ivec2 pixels{0};
        problem = PictureProblem(file.string(), pixels);
    } else if (ending == ".wav" || ending == ".ogg") {
        double seconds = 0.0;
        problem = ClipProblem(file.string(), seconds);
    }
    // References into a std::map stay valid when other entries are added, so the returned one
    // outlives later calls. Files with other endings are stored with an empty problem and so count
    // as usable.
    return problems.emplace(file, problem).first->second;
}

// Lists just the overrides already examined, so it is complete only after CopyOverrides has walked
// the folder.
std::vector<std::string> Output::Refused() const {
    std::vector<std::string> lines;
    for (const auto& [file, problem] : problems)
        if (!problem.empty())
            lines.push_back("override " + file.string() + " refused (" + problem +
                            "); the built one is used");
    return lines;
}

bool Output::IsOverridden(const std::string& relative) const {
    std::error_code ec;
    return !overrideDir.empty() && fs::is_regular_file(overrideDir / relative, ec) &&
           Problem(overrideDir / relative).empty();
}

bool Output::Write(const std::string& relative, const std::function<bool(const std::string&)>& write) {
    // Noted before anything can return early, so that a path which is overridden, or whose write
    // fails, is not taken for stale.
    made.insert(relative);
    if (IsOverridden(relative)) {
        ++kept;
        return true;
    }
    fs::path target = root / relative;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!write(target.string())) {
        errors.push_back("cannot write " + target.string());
        return false;
    }
    ++written;
    return true;
}

bool Output::CopyIn(const fs::path& from, const std::string& relative) {
    return Write(relative, [&](const std::string& to) {
        std::error_code ec;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        return !ec;
    });
}

void Output::Remove(const std::string& relative) {
    std::error_code ec;
    fs::remove(root / relative, ec);
}

int Output::CopyOverrides() {
    std::error_code ec;
    if (overrideDir.empty() || !fs::is_directory(overrideDir, ec)) return 0;
    int copied = 0;
    for (const auto& entry : fs::recursive_directory_iterator(overrideDir, ec)) {
        if (!entry.is_regular_file()) continue;
        // The path below the override folder is also the path below the output folder, so
        // override/a/b.png lands at a/b.png.
        fs::path relative = fs::relative(entry.path(), overrideDir);
        // The folder's own notes are not content.
        if (relative == "README.md") continue;
        // A refused override is passed over without touching `made` or the target, which leaves
        // the generated file in place.
        if (!Problem(entry.path()).empty()) continue;
        fs::path target = root / relative;
        fs::create_directories(target.parent_path(), ec);
        if (CopySparse(entry.path(), target))
            ++copied;
        else
            errors.push_back("cannot copy override " + entry.path().string());
        made.insert(relative.generic_string());
    }
    return copied;
}

int Output::RemoveStale() {
    fs::path record = root / kRecordName;
    int removed = 0;
    std::ifstream before(record);
    std::error_code ec;
    fs::path overrides = fs::weakly_canonical(overrideDir, ec);
    for (std::string line; std::getline(before, line);) {
        fs::path relative(line);
        // Only plain paths inside the folder count; a damaged record must not reach outside it.
        bool inside =
            !line.empty() && relative.is_relative() &&
            std::none_of(relative.begin(), relative.end(), [](const fs::path& p) { return p == ".."; });
        if (!inside || made.count(relative.generic_string())) continue;
        // Links are resolved on both sides before comparing, so a different spelling of the same
        // folder is still recognised.
        fs::path target = fs::weakly_canonical(root / relative, ec);
        // Never a hand-made file, even when the output folder is placed inside the override folder.
        auto [o, t] = std::mismatch(overrides.begin(), overrides.end(), target.begin(), target.end());
        // Whole path components are compared, so /c/override holds /c/override/a.png but not
        // /c/override2/a.png. An empty override folder would match every target at once, hence the
        // first test.
        if (!overrideDir.empty() && o == overrides.end()) continue;
        if (fs::is_regular_file(target, ec) && fs::remove(target, ec)) ++removed;
    }
    before.close();
    // Truncating is possible only now that the old list has been read to its end.
    std::ofstream after(record, std::ios::trunc);
    for (const std::string& relative : made) after << relative << "\n";
    if (!after) errors.push_back("cannot write " + record.string());
    return removed;
}

}  // namespace lg::content
