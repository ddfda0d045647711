#pragma once

// Opening a driver script by name, as every headless driver does.

#include <fstream>
#include <string>

namespace tt {

// Opens the script for reading; returns why it cannot be read ("cannot read
// script 'NAME'", with ": is a directory" for a folder, which would open
// like a file and read as an empty script), or an empty string.
std::string openScript(const std::string& name, std::ifstream& file);

}  // namespace tt
