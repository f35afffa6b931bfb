#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The content folder being built. Files a person made by hand under content/override/ win: the builder
// never writes over them, and copies them in as they are. A picture or a clip the game could not take (too
// large to draw, too long to play, or not a picture or a clip at all) is refused before it is copied, and
// the built one is used instead.
namespace lg::content {

class Output {
  public:
    Output(std::filesystem::path root, std::filesystem::path overrideDir);

    // Writes one generated file at `relative` (with its ending) through `write`, unless an override holds
    // the same path. False, with the path noted in Errors(), when the write fails.
    bool Write(const std::string& relative, const std::function<bool(const std::string&)>& write);

    // Copies every override file into place; returns how many were copied.
    int CopyOverrides();

    // Copies a file from the source tree into the output, unless it is overridden.
    bool CopyIn(const std::filesystem::path& from, const std::string& relative);

    // Removes the files an earlier run made that this run did not make (a word renamed or dropped), as
    // listed in the folder's record of what it made, then records this run's files. Only files the builder
    // made itself are ever removed; returns how many.
    int RemoveStale();

    // Deletes a generated file left from an earlier build (an override copied in later is not touched).
    void Remove(const std::string& relative);

    // True when the override folder provides this path with a file the game can take.
    bool IsOverridden(const std::string& relative) const;

    int Written() const { return written; }
    int Kept() const { return kept; }
    const std::vector<std::string>& Errors() const { return errors; }
    // One line for each override refused, with what is wrong with it.
    std::vector<std::string> Refused() const;

    // The record of what the builder made, kept in the output folder.
    static constexpr const char* kRecordName = ".contentgen-made";

  private:
    // What is wrong with an override file, checked once per file; empty when it can be used.
    const std::string& Problem(const std::filesystem::path& file) const;

    std::filesystem::path root;
    std::filesystem::path overrideDir;
    std::set<std::string> made;  // relative paths, with their endings
    int written = 0;
    int kept = 0;
    std::vector<std::string> errors;
    mutable std::map<std::filesystem::path, std::string> problems;
};

// Copies a file, keeping its holes: a sparse file stays as small on disk as it was. False, with no partial
// copy left, when it fails.
bool CopySparse(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace lg::content
