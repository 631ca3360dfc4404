/*
 * Runs a command in a child process and collects what it left behind. The child's output and
 * errors go to files in the folder. The parent waits with wait4 to get the child's own CPU time,
 * then reads back only the end of stdout and the start of stderr. The preferences folder is
 * removed and made again before each run. Every argument string is built before the fork, so the
 * child only redirects, changes folder, sets one variable and execs.
 */
#include "FreshRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// For example, a run that printed 1 MB keeps only its last 16,384 bytes.
constexpr std::streamoff kKept = 16384;

// At most kKept bytes of the file, from its start or up to its end.
std::string Part(const std::string& path, bool end) {
    // Opening at the end lets tellg give the size; a file that is missing or empty gives "".
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (!in || size <= 0) {
        return "";
    }
    const std::streamoff length = std::min(size, kKept);
    // With size 20,000 and end set, the read starts at 3,616 and takes 16,384 bytes.
    in.seekg(end ? size - length : 0);
    std::string text(static_cast<std::size_t>(length), '\0');
    in.read(text.data(), length);
    return text;
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// In the child: only calls that are safe after fork, then the program. Never returns.
[[noreturn]] void StartChild(char* const* arguments, const char* folder, const char* out, const char* err,
                             const char* prefs) {
    const int outFile = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFile = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFile < 0 || errFile < 0 || dup2(outFile, STDOUT_FILENO) < 0 || dup2(errFile, STDERR_FILENO) < 0 ||
        chdir(folder) != 0 || setenv("FXSIM_PREFS_DIR", prefs, 1) != 0) {
        // Exit code 127 means the redirection, the folder, the variable or exec failed; the parent
        // reports it as exitStatus 127.
        _exit(127);
    }
    execv(arguments[0], arguments);
    _exit(127);
}

}  // namespace

FreshRunResult RunFresh(const std::vector<std::string>& command, const std::string& folder) {
    FreshRunResult result;
    if (command.empty()) {
        return result;
    }
    const std::filesystem::path base(folder);
    const std::string out = (base / "stdout").string();
    const std::string err = (base / "stderr").string();
    const std::string prefs = (base / "prefs").string();
    std::error_code ignored;
    // The child always starts with an empty prefs folder; errors from the removal and creation are
    // ignored.
    std::filesystem::remove_all(prefs, ignored);
    std::filesystem::create_directories(prefs, ignored);
    // Everything the child needs is made before the fork.
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        // execv takes char* const*; the strings of command stay valid in the child's copy of
        // memory until exec.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return result;
    }
    if (child == 0) {
        StartChild(arguments.data(), folder.c_str(), out.c_str(), err.c_str(), prefs.c_str());
    }
    int status = 0;
    rusage usage{};
    // wait4 also returns the child's resource usage, so the CPU time counts the child alone and
    // not this process.
    if (wait4(child, &status, 0, &usage) != child) {
        return result;
    }
    result.started = true;
    // A child that was ended by a signal reports -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    result.printedEnd = Part(out, true);
    result.errorsStart = Part(err, false);
    return result;
}
