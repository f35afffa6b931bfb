#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace lg {

// Holds an environment variable's value for the scope: Put sets it (or unsets it for nullptr), and the value
// it had before comes back at the end of the scope.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) kept = value;
    }
    ~ScopedEnv() { Put(kept ? kept->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Put(const char* value) const {
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

  private:
    std::string name;
    std::optional<std::string> kept;
};

}  // namespace lg
