#include "Output.h"

#include <algorithm>
#include <fstream>

namespace lg::content {

namespace fs = std::filesystem;

Output::Output(fs::path root, fs::path overrideDir)
    : root(std::move(root)), overrideDir(std::move(overrideDir)) {}

bool Output::IsOverridden(const std::string& relative) const {
    std::error_code ec;
    return !overrideDir.empty() && fs::is_regular_file(overrideDir / relative, ec);
}

bool Output::Write(const std::string& relative, const std::function<bool(const std::string&)>& write) {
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

int Output::CopyOverrides() {
    std::error_code ec;
    if (overrideDir.empty() || !fs::is_directory(overrideDir, ec)) return 0;
    int copied = 0;
    for (const auto& entry : fs::recursive_directory_iterator(overrideDir, ec)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), overrideDir);
        // The folder's own notes are not content.
        if (relative == "README.md") continue;
        fs::path target = root / relative;
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec)
            errors.push_back("cannot copy override " + entry.path().string());
        else
            ++copied;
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
        fs::path target = fs::weakly_canonical(root / relative, ec);
        // Never a hand-made file, even when the output folder is placed inside the override folder.
        auto [o, t] = std::mismatch(overrides.begin(), overrides.end(), target.begin(), target.end());
        if (!overrideDir.empty() && o == overrides.end()) continue;
        if (fs::is_regular_file(target, ec) && fs::remove(target, ec)) ++removed;
    }
    before.close();
    std::ofstream after(record, std::ios::trunc);
    for (const std::string& relative : made) after << relative << "\n";
    if (!after) errors.push_back("cannot write " + record.string());
    return removed;
}

}  // namespace lg::content
