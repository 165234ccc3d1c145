#pragma once

// What the benchmarks that run the program as a user runs it share: a folder on tmpfs for their
// files and the program's home, the program's environment there, and the spawn.
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// A folder on tmpfs (/dev/shm when there is one) named by the prefix and the process, with the
// program's home in it, removed at exit.
class BenchProgramFolder {
public:
    explicit BenchProgramFolder(const std::string& prefix) {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        mPath = base / (prefix + "-" + std::to_string(::getpid()));
        fs::create_directories(mPath / "home");
        // The home is also the program's runtime folder, which must be its owner's alone.
        fs::permissions(mPath / "home", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~BenchProgramFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    BenchProgramFolder(const BenchProgramFolder&) = delete;
    BenchProgramFolder& operator=(const BenchProgramFolder&) = delete;
    std::string File(const std::string& name) const { return (mPath / name).string(); }

    // A home, configuration, data, cache and runtime folder here, the C locale in UTF-8.
    std::vector<std::string> Environment() const {
        const std::string home = File("home");
        return {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
                "XDG_DATA_HOME=" + home + "/.local/share", "XDG_RUNTIME_DIR=" + home, "LANG=C.UTF-8",
                "PATH=/usr/bin:/bin"};
    }

private:
    std::filesystem::path mPath;
};

// Starts the program with the arguments and exactly the environment, its standard output (and
// with the flag its error stream) to /dev/null; -1 when it could not be started.
inline pid_t BenchSpawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                        bool quietErrors = false) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's lines are not part of the benchmark's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quietErrors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return spawned ? pid : -1;
}
