// Names of snapshot files: <program>-0001.png, -0002.png, ... in the working directory.
#pragma once

#include <functional>
#include <string>

// The first name in the sequence for which `taken` is false. Past 9999 the number
// simply grows a digit.
std::string next_snapshot_name(const std::string& program,
                               const std::function<bool(const std::string&)>& taken);

// next_snapshot_name against the files of the working directory.
std::string next_free_snapshot_name(const std::string& program);
