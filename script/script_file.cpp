#include "script/script_file.h"

#include <filesystem>

#include "script/quote.h"

namespace tt {

std::string openScript(const std::string& name, std::ifstream& file) {
    std::error_code ignored;
    const bool folder = std::filesystem::is_directory(name, ignored);
    if (!folder) file.open(name, std::ios::binary);
    if (!folder && file) return {};
    return "cannot read script " + quote(name) + (folder ? ": is a directory" : "");
}

}  // namespace tt
