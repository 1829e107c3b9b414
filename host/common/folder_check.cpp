/*
 * Finds out by trying: it makes the folder, then creates and deletes a probe file, and hands back
 * the system's own message for a step that fails.
 */
#include "folder_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::string whyFolderNotWritable(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return error.message();
    if (!fs::is_directory(folder, error)) return "it is not a folder";
    const std::string probe = (fs::path(folder) / ".curlwick-write-test").string();
    // O_TRUNC accepts a probe left behind by an interrupted run.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}
