#include "child_process.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace child {
namespace {

using clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char *what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

void check(int rv, const char *what)
{
    if (rv != 0)
        fail(what, rv);
}

void close_fd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Once per test process: a write to a child that has exited must be an error
// here, not a signal; and descriptors 0 to 2 must be taken, so that no pipe end
// lands on them and is then closed or replaced in the child by mistake.
void prepare_parent()
{
    static const bool done = [] {
        std::signal(SIGPIPE, SIG_IGN);
        for (int fd = 0; fd < 3; fd++)
            if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDWR) == -1)
                fail("open /dev/null");
        return true;
    }();
    (void)done;
}

void make_pipe(int fds[2])
{
    if (::pipe2(fds, O_CLOEXEC) != 0)
        fail("pipe2");
}

int remaining_ms(clock::time_point deadline)
{
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Appends what fd has to text; closes fd at end of file or on error.
void drain_once(int &fd, std::string &text, std::size_t most)
{
    char buf[65536];
    auto n = ::read(fd, buf, std::min(sizeof buf, most));
    if (n > 0)
        text.append(buf, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
        close_fd(fd);
}

} // namespace

Process::Process(const std::string &path, const std::vector<std::string> &args, Options options)
{
    prepare_parent();
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2];
    if (options.in == Stream::pipe)
        make_pipe(in);
    if (options.out == Stream::pipe)
        make_pipe(out);
    make_pipe(err);

    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    if (options.in == Stream::pipe)
        check(posix_spawn_file_actions_adddup2(&actions, in[0], 0), "adddup2");
    else
        check(posix_spawn_file_actions_addclose(&actions, 0), "addclose");
    if (options.out == Stream::pipe)
        check(posix_spawn_file_actions_adddup2(&actions, out[1], 1), "adddup2");
    else if (options.out == Stream::dev_full)
        check(posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0), "addopen");
    else
        check(posix_spawn_file_actions_addclose(&actions, 1), "addclose");
    check(posix_spawn_file_actions_adddup2(&actions, err[1], 2), "adddup2");

    posix_spawnattr_t attr;
    check(posix_spawnattr_init(&attr), "posix_spawnattr_init");
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    if (!options.ignore_sigpipe)
        sigaddset(&defaults, SIGPIPE); // the parent ignores it, and the child would inherit that
    check(posix_spawnattr_setsigmask(&attr, &none), "setsigmask");
    check(posix_spawnattr_setsigdefault(&attr, &defaults), "setsigdefault");
    check(posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF), "setflags");

    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.c_str()));
    for (const auto &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    int rv = posix_spawn(&pid_, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);

    close_fd(in[0]);
    close_fd(out[1]);
    close_fd(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (rv != 0) {
        pid_ = -1;
        fail(path.c_str(), rv);
    }
}

Process::~Process()
{
    close_fd(in_);
    close_fd(out_);
    close_fd(err_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void Process::write(std::string_view text)
{
    while (!text.empty() && in_ >= 0) {
        auto n = ::write(in_, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) // EPIPE: the child has stopped reading
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Process::close_in()
{
    close_fd(in_);
}

std::string Process::read(std::size_t n, std::chrono::milliseconds limit)
{
    auto deadline = clock::now() + limit;
    std::string text;
    while (text.size() < n && out_ >= 0) {
        pollfd p{out_, POLLIN, 0};
        int ready = ::poll(&p, 1, remaining_ms(deadline));
        if (ready == 0)
            break;
        if (ready > 0)
            drain_once(out_, text, n - text.size());
        else if (errno != EINTR)
            fail("poll");
    }
    return text;
}

void Process::close_out()
{
    close_fd(out_);
}

Outcome Process::finish(std::chrono::milliseconds limit)
{
    auto deadline = clock::now() + limit;
    Outcome outcome;
    close_in();
    while (out_ >= 0 || err_ >= 0) {
        pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        int ready = ::poll(p, 2, remaining_ms(deadline));
        if (ready == 0) {
            outcome.timed_out = true;
            break;
        }
        if (ready < 0) {
            if (errno != EINTR)
                fail("poll");
            continue;
        }
        if (p[0].revents != 0)
            drain_once(out_, outcome.out, SIZE_MAX);
        if (p[1].revents != 0)
            drain_once(err_, outcome.err, SIZE_MAX);
    }

    int status = 0;
    pid_t done = 0;
    while (!outcome.timed_out && (done = ::waitpid(pid_, &status, WNOHANG)) == 0) {
        if (clock::now() >= deadline)
            outcome.timed_out = true;
        else
            std::this_thread::sleep_for(1ms);
    }
    if (outcome.timed_out) {
        ::kill(pid_, SIGKILL);
        done = ::waitpid(pid_, &status, 0);
    }
    if (done != pid_)
        fail("waitpid");
    pid_ = -1;
    if (WIFEXITED(status))
        outcome.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

Outcome run(const std::string &path, const std::vector<std::string> &args, std::string_view input, Options options)
{
    Process process(path, args, options);
    process.write(input);
    return process.finish();
}

} // namespace child
