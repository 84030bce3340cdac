// The dedicated server as a real process: start-up lines, config.ini on first
// start, scripted and signalled stops; and how a client process ends.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class server_process {
public:
    pid_t pid = -1;
    int out_fd = -1;
    std::string output;

    server_process(const fs::path& dir, const std::vector<std::string>& args)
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

    ~server_process()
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

private:
    void drain_some(int timeout_ms)
    {
        pollfd p{out_fd, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) > 0) {
            char buffer[4096];
            const ssize_t n = read(out_fd, buffer, sizeof buffer);
            if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        }
    }

    void drain()
    {
        char buffer[4096];
        ssize_t n;
        while ((n = read(out_fd, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    }
};

// An empty working directory that holds only the runnable tree's data/.
fs::path fresh_run_dir(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("korvane_run_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directory_symlink(fs::path(KORVANE_BINARY_DIR) / "data", dir / "data");
    return dir;
}

// True when the lines appear in this order in the text.
bool in_order(const std::string& text, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos) return false;
        at += line.size();
    }
    return true;
}

}  // namespace

TEST(server_process, scripted_run_starts_writes_config_and_stops_cleanly)
{
    const fs::path dir = fresh_run_dir("scripted");
    server_process server(dir, {"--server", "--quit-after", "1"});
    ASSERT_GT(server.pid, 0);
    EXPECT_EQ(server.wait_exit(20000), 0) << server.output;
    EXPECT_TRUE(in_order(server.output, {"Server version...", "Loading Configuration...", "Can't Load 'config.ini'",
                                         "Loading Configuration...", "Configuration Loaded!",
                                         "Initializing Engine... (Mod: default)", "Starting Engine Loop...",
                                         "De-Initializing Engine...", "Unloading resources...", "Finished unloading",
                                         "De-Initializing Game...", "De-Initializing Scripting..."}))
        << server.output;
    EXPECT_TRUE(fs::exists(dir / "config.ini"));
    // The admin password is a secret: it is never printed.
    std::ifstream config(dir / "config.ini");
    std::string line, password;
    while (std::getline(config, line))
        if (line.rfind("password=", 0) == 0) password = line.substr(9);
    ASSERT_EQ(password.size(), 5u);
    EXPECT_EQ(server.output.find(password), std::string::npos);
    fs::remove_all(dir);
}

TEST(server_process, signals_end_the_match_through_the_normal_shutdown)
{
    for (int sig : {SIGTERM, SIGINT}) {
        const fs::path dir = fresh_run_dir("signal" + std::to_string(sig));
        server_process server(dir, {"--server"});
        ASSERT_GT(server.pid, 0);
        ASSERT_TRUE(server.wait_for("Starting Engine Loop...", 20000)) << server.output;
        kill(server.pid, sig);
        EXPECT_EQ(server.wait_exit(10000), 0) << "signal " << sig << "\n" << server.output;
        EXPECT_TRUE(in_order(server.output, {"Starting Engine Loop...", "De-Initializing Engine...",
                                             "De-Initializing Scripting..."}))
            << server.output;
        fs::remove_all(dir);
    }
}

TEST(server_process, bad_options_print_the_usage_and_exit_2)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--frobnicate"}, {"--mod", "../../etc"}, {"--quit-after"}}) {
        const fs::path dir = fresh_run_dir("usage");
        server_process server(dir, args);
        EXPECT_EQ(server.wait_exit(10000), 2) << args[0];
        EXPECT_NE(server.output.find("Usage: korvane"), std::string::npos) << server.output;
        EXPECT_FALSE(fs::exists(dir / "config.ini"));
        fs::remove_all(dir);
    }
}

// A client that played sound closes its device on exit: OpenAL otherwise
// complains "alc_cleanup: 1 device not closed". The null output stands in
// for a sound card, the null video driver for a display.
TEST(client_process, exit_closes_the_sound_device_and_the_window)
{
    const fs::path dir = fresh_run_dir("client_exit");
    setenv("ALSOFT_DRIVERS", "null", 1);
    server_process client(dir, {"--headless"});
    unsetenv("ALSOFT_DRIVERS");
    ASSERT_GT(client.pid, 0);
    ASSERT_TRUE(client.wait_for("Initializing Sound...", 20000)) << client.output;
    kill(client.pid, SIGTERM);
    EXPECT_EQ(client.wait_exit(10000), 0) << client.output;
    EXPECT_EQ(client.output.find("Unable to initialize sound!"), std::string::npos) << client.output;
    EXPECT_TRUE(in_order(client.output, {"Initializing Sound...", "De-Initializing Sound...",
                                         "De-Initializing Graphics..."}))
        << client.output;
    EXPECT_EQ(client.output.find("not closed"), std::string::npos) << client.output;
    fs::remove_all(dir);
}
