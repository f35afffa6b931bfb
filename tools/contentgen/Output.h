#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The content folder being built. Files a person made by hand under content/override/ always win: the
// builder never writes over them, and copies them in as they are.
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

    // True when the override folder provides this path.
    bool IsOverridden(const std::string& relative) const;

    int Written() const { return written; }
    int Kept() const { return kept; }
    const std::vector<std::string>& Errors() const { return errors; }

    // The record of what the builder made, kept in the output folder.
    static constexpr const char* kRecordName = ".contentgen-made";

  private:
    std::filesystem::path root;
    std::filesystem::path overrideDir;
    std::set<std::string> made;  // relative paths, with their endings
    int written = 0;
    int kept = 0;
    std::vector<std::string> errors;
};

}  // namespace lg::content
