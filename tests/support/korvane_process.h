#pragma once
// A korvane executable run as a child process in a directory of its own,
// its standard output and error read as it goes. Waits are bounded: a test
// polls until a line appears or a deadline passes.
//
//   const fs::path dir = fresh_run_dir("name");   // holds only data/
//   korvane_process server(dir, {"--server", "--port", "0"});
//   server.wait_for("Starting Engine Loop...", 20000);

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class korvane_process {
public:
    pid_t pid = -1;
    int out_fd = -1;
    std::string output;

    korvane_process(const fs::path& dir, const std::vector<std::string>& args)
    {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(pipe_fds[1], STDOUT_FILENO);
            dup2(pipe_fds[1], STDERR_FILENO);
            close(pipe_fds[0]);
            close(pipe_fds[1]);
            if (chdir(dir.c_str()) != 0) _exit(127);
            std::vector<char*> argv;
            std::string exe = KORVANE_EXECUTABLE;
            argv.push_back(exe.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(pipe_fds[1]);
        out_fd = pipe_fds[0];
    }

    ~korvane_process()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out_fd >= 0) close(out_fd);
    }

    // Reads output until `text` appears or the deadline passes.
    bool wait_for(const std::string& text, int timeout_ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{out_fd, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(out_fd, buffer, sizeof buffer);
            if (n <= 0) return output.find(text) != std::string::npos;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    // Waits for the exit (bounded) and returns the exit code, or -1.
    int wait_exit(int timeout_ms)
    {
        wait_for("\x01never\x01", 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                pid = -1;
                drain();
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            drain_some(20);
        }
        return -1;
    }

    // Reads what the process printed so far, waiting at most `timeout_ms`;
    // a test that waits on something else calls it so the pipe never fills.
    void drain_some(int timeout_ms)
    {
        pollfd p{out_fd, POLLIN, 0};
        int wait = timeout_ms;
        while (out_fd >= 0 && poll(&p, 1, wait) > 0) {
            char buffer[4096];
            const ssize_t n = read(out_fd, buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, static_cast<std::size_t>(n));
            wait = 0;
        }
    }

private:
    void drain()
    {
        char buffer[4096];
        ssize_t n;
        while ((n = read(out_fd, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    }
};

// An empty working directory that holds only the runnable tree's data/.
inline fs::path fresh_run_dir(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("korvane_run_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directory_symlink(fs::path(KORVANE_BINARY_DIR) / "data", dir / "data");
    return dir;
}

// True when the lines appear in this order in the text.
inline bool in_order(const std::string& text, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos) return false;
        at += line.size();
    }
    return true;
}
