/*
 * Starts a program with pipes as its standard input and output and exchanges whole lines with it.
 * The constructor forks and executes; writeLine and readLine then use the parent's pipe ends,
 * which become -1 once closed so that later calls return at once. Bytes read past a newline wait
 * in pending_ for the next readLine. The destructor, kill and wait share ended_, so the child is
 * reaped once and its status kept.
 */
#include "tests/reliability/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace reliability {

namespace {

void closeIfOpen(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& errorFile,
                           std::optional<uid_t> user)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the original pipe ends out of the new program, while the copies made by
    // dup2 stay open. An inherited write end would hide the end of input from the child.
    if (arguments.empty() || ::pipe2(toChild, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    // Built before the fork, so the child need not allocate memory before execv, which expects the
    // closing null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors >= 0) {
            ::dup2(errors, STDERR_FILENO);
        }
        // A test may limit the child's file sizes to stand for a full disk: the writes past the
        // limit must fail, not end the child.
        ::signal(SIGXFSZ, SIG_IGN);
        // The group goes first: after setuid the process no longer has the right to change it.
        if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    // A child that dies must not take the test with it through SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !ended_) {
        kill();
    }
    closeIfOpen(input_);
    closeIfOpen(output_);
}

bool ChildProcess::writeLine(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t written = 0;
    // A pipe may take only part of the text, so the rest is sent in further rounds.
    while (input_ >= 0 && written < text.size()) {
        const ssize_t n = ::write(input_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return input_ >= 0;
}

void ChildProcess::closeInput()
{
    closeIfOpen(input_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout)
{
    // A fixed deadline, so that output arriving in pieces does not extend the timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (output_ < 0) {
            return std::nullopt;
        }
        // A timeout of zero still takes what is already in the pipe.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{output_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return std::nullopt;
        }
        char buffer[65536];
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            closeIfOpen(output_);
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

void ChildProcess::kill()
{
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

int ChildProcess::wait()
{
    if (pid_ <= 0) {
        return -1;
    }
    if (!ended_) {
        // A child that reads until its input ends stops only once this end is closed; waiting
        // first could block forever.
        closeIfOpen(input_);
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace reliability
