/*
 * Turns a package id into the web address of its store page, on a host that the environment may
 * override. The variable's text counts only if it passes the host name check; Address takes its
 * host as given and encodes just the package.
 */
#include "shell/StoreLink.h"

#include <cstdlib>

#include "platform/Log.h"

namespace lg {
namespace {

bool IsAsciiAlnum(char c) {
    // Plain ranges do not depend on the locale and accept negative chars, unlike std::isalnum.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

bool StoreLink::IsHostName(std::string_view host) {
    size_t colon = host.find(':');
    std::string_view name = host.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-' ||
        name.back() == '.' || name.back() == '-')
        return false;
    for (char c : name)
        if (!IsAsciiAlnum(c) && c != '.' && c != '-') return false;
    if (colon == std::string_view::npos) return true;
    std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return std::atoi(std::string(port).c_str()) <= 65535;
}

std::string StoreLink::Host() {
    const char* setting = std::getenv(hostVariable);
    // A variable set to nothing counts as unset, without a log line.
    if (!setting || setting[0] == '\0') return defaultHost;
    if (!IsHostName(setting)) {
        Log::Write(std::string(hostVariable) + " is not a host name (\"" + setting + "\"); using " +
                   defaultHost);
        return defaultHost;
    }
    return setting;
}

std::string StoreLink::PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // Where char is signed, a byte above 0x7F would give a negative index without the
            // cast; 0xC3 becomes %C3.
            auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string StoreLink::Address(std::string_view host, std::string_view package) {
    return "https://" + std::string(host) + "/store/apps/details?id=" + PercentEncode(package);
}

}  // namespace lg
