#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lg {

// Whole-number settings by key, kept in a small text file of KEY=value lines.
// Reading never fails: a missing, unreadable or damaged file reads as empty (and says so in the log), a bad
// line is skipped without losing the others, and a byte-order mark is skipped. Every change rewrites the
// file through a temporary file of its own in the same folder and a rename, so a crash leaves either the old
// file or the new one, two games saving at once leave one whole file, and the file keeps its mode. A path
// that is not a regular file (a folder, a pipe, a device) is never read from nor written over: its values
// last for the run. A store without a path keeps values in memory.
class SettingsStore {
  public:
    // The most of a settings file that is read; the file holds a handful of short lines.
    static constexpr size_t MaxFileBytes = 64 * 1024;

    // Loads the file at path (an empty path: memory only).
    explicit SettingsStore(std::string path);

    // The value stored under key, or fallback when there is none.
    int GetInt(std::string_view key, int fallback) const;
    // True when a value is stored under key.
    bool HasKey(std::string_view key) const;
    // Stores a value and rewrites the file; when the file cannot be written the value still lasts for the
    // run.
    void SetInt(std::string_view key, int value);
    // The file this store reads and writes (empty for memory only).
    const std::string& Path() const { return path; }
    // Called with the temporary file's path once a save has made it, before anything is written to it
    // (tests stage races and failures here).
    void SetTempFileHook(std::function<void(const std::string&)> hook) { tempFileHook = std::move(hook); }

  private:
    void Load();
    bool Save();
    // False, said once in the log, when the path is there but is not a regular file or a link.
    bool MayReplace();

    std::string path;
    std::map<std::string, int, std::less<>> values;
    std::function<void(const std::string&)> tempFileHook;
    bool refusedReported = false;
};

// The game's settings: one store for the whole run. Until Open is called, values live in memory only.
class Settings {
  public:
    // Switches to the file at path, reading what it holds; values set before are dropped.
    static void Open(const std::string& path);
    // The value stored under key, or fallback when there is none.
    static int GetInt(std::string_view key, int fallback);
    // Stores a value (and writes the file once one is open).
    static void SetInt(std::string_view key, int value);
    // True when a value is stored under key.
    static bool HasKey(std::string_view key);
    // The open file, or empty before Open.
    static const std::string& Path();
    // Where a program keeps its settings, in its own folder: $XDG_CONFIG_HOME/<folder>/settings, else
    // $HOME/.config/<folder>/settings (empty when neither is set).
    static std::string DefaultPath(std::string_view folder);
};

}  // namespace lg
