#pragma once

#include "Files.h"

namespace tw::assets {

struct ProgramOutput {
    std::string output;
    std::string errors;
};

/// Runs a program found on the path with these arguments, never through a shell, and answers what it wrote.
/// A program that cannot start or fails throws, with the end of its error output.
ProgramOutput runProgram(const std::vector<std::string>& arguments);

/// A new empty folder for one job's intermediate files, removed with everything in it at the end of the job.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const Path& path() const { return m_path; }
    Path operator/(std::string_view name) const { return m_path / name; }

private:
    Path m_path;
};

} // namespace tw::assets
