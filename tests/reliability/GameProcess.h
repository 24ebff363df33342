#pragma once
// The real executable run as a child process: its standard output read as it comes, signals sent
// by its process id, and its exit waited for.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace reliability {

class GameProcess {
  public:
    // Starts JP_JELLYPRESS with args; env entries ("NAME=value") are added to ours. Standard input
    // is a pipe kept open until closeInput(), standard error goes to errFile.
    GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& errFile) {
        int out[2], in[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv{JP_JELLYPRESS};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> envp(env);
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        const auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (auto& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        auto a = pointers(argv), e = pointers(envp);
        if (posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(in[0]);
        out_ = out[0];
        in_ = in[1];
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
        closeInput();
        if (out_ >= 0) close(out_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void send(const std::string& text) {
        if (in_ >= 0 && ::write(in_, text.data(), text.size()) < 0) closeInput();
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    void signal(int sig) const { kill(pid_, sig); }

    // Reads what the game has written so far, waiting up to `wait` for more.
    const std::string& output(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
        pollfd p{out_, POLLIN, 0};
        char buf[4096];
        while (poll(&p, 1, static_cast<int>(wait.count())) > 0) {
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<std::size_t>(n));
            wait = std::chrono::milliseconds(0);
        }
        return output_;
    }
    // Waits for the exit; the exit status, or 128 + the signal that ended it.
    int wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        output(std::chrono::milliseconds(50));
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1, in_ = -1;
    bool waited_ = false;
    std::string output_;
};

}  // namespace reliability
