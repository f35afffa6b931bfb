#pragma once

#include <filesystem>
#include <functional>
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

    // True when the override folder provides this path.
    bool IsOverridden(const std::string& relative) const;

    int Written() const { return written; }
    int Kept() const { return kept; }
    const std::vector<std::string>& Errors() const { return errors; }

  private:
    std::filesystem::path root;
    std::filesystem::path overrideDir;
    int written = 0;
    int kept = 0;
    std::vector<std::string> errors;
};

}  // namespace lg::content
