/*
 * Opens a driver script in binary mode after ruling out a directory, and turns any failure into a
 * message that names the quoted path and, when errno is set, the system's reason.
 */
#include "script/script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "script/path_quote.h"

namespace tt {

std::string openScript(const std::string& name, std::ifstream& file) {
    const std::string cannot = "cannot read script " + quotePath(name) + ": ";
    std::error_code ignored;
    if (std::filesystem::is_directory(name, ignored)) return cannot + "is a directory";
    errno = 0;
    file.open(name, std::ios::binary);
    if (file) return {};
    return cannot + (errno != 0 ? std::strerror(errno) : "it cannot be opened");
}

}  // namespace tt
