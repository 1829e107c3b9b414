#pragma once
// Whether the program can write files into a folder it is given.

#include <string>

/// Why no file can be made in `folder` (made first when missing), or empty when one can.
std::string whyFolderNotWritable(const std::string& folder);
