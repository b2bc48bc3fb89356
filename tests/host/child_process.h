#pragma once

// A program a test starts, with its output in a file; it is always ended: by the test, or killed
// when its owner goes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace host_test {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { kill(SIGKILL); }

    // Starts `argv` (looked up on PATH) with `extraEnvironment` ("NAME=VALUE") before this
    // process's, standard output and error to `outputFile`; descriptors without close-on-exec stay
    // open in it. False (with the reason in `error`) when it cannot be started.
    bool start(const std::vector<std::string>& argv, const std::string& outputFile,
               const std::vector<std::string>& extraEnvironment, std::string& error) {
        std::vector<std::string> environment = extraEnvironment;
        for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
        std::vector<char*> args, env;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
        env.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            error = argv[0] + ": " + std::strerror(failed);
            return false;
        }
        pid_ = pid;
        return true;
    }

    bool running() {
        reap(false);
        return pid_ > 0;
    }

    // The exit status once it has ended within `limit` (a signal's death counts as 128 + signal);
    // nothing when it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            reap(false);
            if (pid_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ > 0) return std::nullopt;
        return status_;
    }

    void kill(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        if (signal == SIGKILL) reap(true);
    }

private:
    void reap(bool block) {
        if (pid_ <= 0) return;
        int status = 0;
        if (::waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_) return;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int status_ = -1;
};

}  // namespace host_test
