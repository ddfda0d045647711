/*
 * Checks the files named by `--record` and `--replay` with `stat` and `access`, without opening
 * them. Each check returns a one-line reason or an empty string. Only the record check reads a
 * file, and only a regular one without `force`, to look at its first line.
 */
#include "app/session_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "script/driver.h"
#include "script/path_quote.h"

namespace tt {
namespace {

// Whether a regular file starts with the recording header (an empty file
// holds nothing to lose either).
bool holdsARecording(const std::string& file) {
    // Reads at most 256 bytes. The header is the text before the first newline, or all 256 bytes
    // when no newline comes in them, since `find` then returns npos and `substr` keeps everything.
    std::ifstream in(file, std::ios::binary);
    std::string first(256, '\0');
    in.read(first.data(), static_cast<std::streamsize>(first.size()));
    first.resize(static_cast<std::size_t>(in.gcount()));
    if (first.empty()) return true;
    return isRecordingHeader(first.substr(0, first.find('\n')));
}

// A bare name such as "take.txt" has an empty parent, so "." is returned and the current folder is
// checked.
std::string folderOf(const std::string& file) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace

std::string recordingProblem(const std::string& file, bool force) {
    const std::string cannot = "cannot write the recording " + quotePath(file) + ": ";
    struct stat found {};
    if (::stat(file.c_str(), &found) != 0) {
        // Only a missing file can be created: any other stat failure is reported as is.
        if (errno != ENOENT) return cannot + std::strerror(errno);
        struct stat folder {};
        const std::string parent = folderOf(file);
        if (::stat(parent.c_str(), &folder) != 0) return cannot + std::strerror(errno);
        if (!S_ISDIR(folder.st_mode)) return cannot + std::strerror(ENOTDIR);
        // Creating an entry needs both write and search permission on the folder.
        if (::access(parent.c_str(), W_OK | X_OK) != 0) return cannot + std::strerror(errno);
        return {};
    }
    // Directories, FIFOs and devices are refused even with `force`.
    if (!S_ISREG(found.st_mode)) return cannot + "not a regular file";
    if (::access(file.c_str(), W_OK) != 0) return cannot + std::strerror(errno);
    // `force` skips only this content check; the permission checks above still apply.
    if (!force && !holdsARecording(file))
        return quotePath(file) + " is not a recording; --force lets --record replace it";
    return {};
}

std::string replayProblem(const std::string& file) {
    const std::string cannot = "cannot read the recording " + quotePath(file) + ": ";
    struct stat found {};
    // `errno` comes from whichever of the two calls failed.
    if (::stat(file.c_str(), &found) != 0 || ::access(file.c_str(), R_OK) != 0) return cannot + std::strerror(errno);
    if (S_ISFIFO(found.st_mode)) return cannot + "a FIFO is not waited on";
    if (S_ISDIR(found.st_mode)) return cannot + "is a directory";
    return {};
}

}  // namespace tt
