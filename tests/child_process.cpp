#include "child_process.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h> // posix_openpt, grantpt, unlockpt, ptsname, mkdtemp: POSIX's, not C++'s <cstdlib>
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

// Before each start: a write to a child that has exited must be an error here,
// not a signal; SIGCHLD must be at its default, or the kernel reaps the children
// itself (some parents leave it ignored, and that survives exec); and, once,
// descriptors 0 to 2 must be taken, so that no pipe end lands on them and is
// then closed or replaced in the child by mistake.
void prepare_parent()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGCHLD, SIG_DFL);
    static const bool done = [] {
        for (int fd = 0; fd < 3; fd++)
            if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDWR) == -1)
                fail("open /dev/null");
        return true;
    }();
    (void)done;
}

// Reaps pid, retrying when a signal interrupts the wait.
pid_t reap(pid_t pid, int &status, int flags)
{
    pid_t done;
    while ((done = ::waitpid(pid, &status, flags)) < 0 && errno == EINTR) {
    }
    return done;
}

struct Ends {
    Fd read;
    Fd write;
};

// Not pipe2, which not every POSIX system has; the tests start children from one thread.
Ends make_pipe()
{
    int fds[2];
    if (::pipe(fds) != 0)
        fail("pipe");
    Ends ends{Fd(fds[0]), Fd(fds[1])};
    for (int fd : fds)
        if (::fcntl(fd, F_SETFD, FD_CLOEXEC) == -1)
            fail("fcntl");
    return ends;
}

struct Terminal {
    Fd master;
    Fd slave;
    std::string name;
};

// O_NOCTTY on both sides: the terminal must not become the test's controlling terminal.
Terminal open_terminal()
{
    Terminal t{Fd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), Fd(), ""};
    if (!t.master)
        fail("posix_openpt");
    if (::grantpt(t.master.get()) != 0 || ::unlockpt(t.master.get()) != 0)
        fail("grantpt");
    const char *name = ::ptsname(t.master.get());
    if (name == nullptr)
        fail("ptsname");
    t.name = name;
    t.slave = Fd(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!t.slave)
        fail(name);
    return t;
}

} // namespace

std::string no_terminal()
{
    try {
        open_terminal();
        return "";
    } catch (const std::system_error &e) {
        return e.what();
    }
}

namespace {

void set_nonblocking(const Fd &fd)
{
    if (!fd)
        return;
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) == -1)
        fail("fcntl");
}

// A posix_spawn object, set up and destroyed with its owner.
template <class T, int (*init)(T *), int (*destroy)(T *)> class SpawnObject {
public:
    SpawnObject()
    {
        check(init(&object_), "posix_spawn set-up");
    }
    ~SpawnObject()
    {
        destroy(&object_);
    }
    SpawnObject(const SpawnObject &) = delete;
    SpawnObject &operator=(const SpawnObject &) = delete;
    T *get()
    {
        return &object_;
    }

private:
    T object_;
};
using FileActions =
    SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;
using SpawnAttributes = SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

// The child's descriptor target becomes a copy of fd, or is closed when fd is not open.
void connect(FileActions &actions, const Fd &fd, int target)
{
    if (fd)
        check(posix_spawn_file_actions_adddup2(actions.get(), fd.get(), target), "adddup2");
    else
        check(posix_spawn_file_actions_addclose(actions.get(), target), "addclose");
}

// For poll, which takes an int: a limit past INT_MAX milliseconds (24 days) is
// INT_MAX, never a wrapped negative, which poll would take as no limit at all.
int remaining_ms(clock::time_point deadline)
{
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Appends what fd has to text; closes fd at end of file or on error (EIO from a
// terminal's master once the child has closed the slave).
void drain(Fd &fd, std::string &text)
{
    char buf[65536];
    auto n = ::read(fd.get(), buf, sizeof buf);
    if (n > 0)
        text.append(buf, static_cast<std::size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        fd.reset();
}

// The environment that the test inherited (none after clearenv), with the
// variables set over it. The locale is C unless set: a shell under a locale
// that is not installed warns on its standard error, and no test expects that.
std::vector<std::string> environment(std::map<std::string, std::string> set)
{
    set.try_emplace("LC_ALL", "C");
    std::vector<std::string> entries;
    for (char **entry = environ; entry != nullptr && *entry != nullptr; entry++) {
        std::string_view text = *entry;
        if (!set.contains(std::string(text.substr(0, text.find('=')))))
            entries.emplace_back(text);
    }
    for (const auto &[name, value] : set)
        entries.push_back(name + '=' + value);
    return entries;
}

// The pointers that posix_spawn takes, into strings that outlive the call.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (auto &string : strings)
        result.push_back(string.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

const char *name(Stream stream)
{
    switch (stream) {
    case Stream::pipe:
        return "pipe";
    case Stream::closed:
        return "closed";
    case Stream::dev_full:
        return "/dev/full";
    case Stream::terminal:
        return "terminal";
    case Stream::gone_terminal:
        return "gone terminal";
    case Stream::controlling_terminal:
        return "controlling terminal";
    }
    return "unknown stream";
}

std::ostream &operator<<(std::ostream &os, Stream stream)
{
    return os << name(stream);
}

Fd &Fd::operator=(Fd &&other) noexcept
{
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

Fd::~Fd()
{
    reset();
}

int Fd::release()
{
    return std::exchange(fd_, -1);
}

void Fd::reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// The child's ends of its streams, held by the parent until the start.
struct Process::ChildEnds {
    Fd in;
    Fd out;
    Fd err;
    std::string controlling; // the terminal's name, when the child is to make it its controlling terminal
};

Process::ChildEnds Process::open_streams(const Options &options)
{
    bool terminal_out = options.out == Stream::terminal || options.out == Stream::controlling_terminal;
    bool in_ok =
        options.in == Stream::pipe || options.in == Stream::closed || (options.in == Stream::terminal && terminal_out);
    if (!in_ok)
        throw std::invalid_argument(std::string("standard input cannot be ") + name(options.in) + " with output " +
                                    name(options.out));

    ChildEnds child;
    if (options.in == Stream::pipe) {
        auto ends = make_pipe();
        child.in = std::move(ends.read);
        in_ = std::move(ends.write);
    }
    if (options.out == Stream::pipe) {
        auto ends = make_pipe();
        out_ = std::move(ends.read);
        child.out = std::move(ends.write);
    } else if (options.out == Stream::dev_full) {
        child.out = Fd(::open("/dev/full", O_WRONLY | O_CLOEXEC));
        if (!child.out)
            fail("/dev/full");
    } else if (terminal_out || options.out == Stream::gone_terminal) {
        auto terminal = open_terminal();
        child.out = std::move(terminal.slave); // held until the start, so that the terminal stays
        if (options.out != Stream::gone_terminal)
            out_ = std::move(terminal.master);
        if (options.out == Stream::controlling_terminal)
            child.controlling = terminal.name;
    }
    if (options.in == Stream::terminal) {
        // What is typed goes in through the master, as the child's output comes out of it.
        in_ = Fd(::fcntl(out_.get(), F_DUPFD_CLOEXEC, 3));
        if (!in_)
            fail("fcntl");
        typed_ = true;
    }
    auto err = make_pipe();
    err_ = std::move(err.read);
    child.err = std::move(err.write);
    // Only the test's own ends: the child's stay as a program expects them.
    set_nonblocking(in_);
    set_nonblocking(out_);
    set_nonblocking(err_);
    return child;
}

// Everything opened here is owned by an Fd or a guard, so a throw leaves nothing open.
Process::Process(const std::string &path, const std::vector<std::string> &args, Options options)
{
    prepare_parent();
    auto child = open_streams(options);

    FileActions actions;
    if (child.controlling.empty()) {
        connect(actions, child.out, 1);
    } else {
        // Opened without O_NOCTTY by the leader of a new session, it becomes the session's terminal.
        check(posix_spawn_file_actions_addopen(actions.get(), 1, child.controlling.c_str(), O_RDWR, 0), "addopen");
    }
    if (typed_)
        check(posix_spawn_file_actions_adddup2(actions.get(), 1, 0), "adddup2");
    else
        connect(actions, child.in, 0);
    connect(actions, child.err, 2);

    SpawnAttributes attr;
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE); // the parent ignores it, and the child would inherit that
    sigaddset(&defaults, SIGHUP);  // whatever the test was started with (nohup, say)
    check(posix_spawnattr_setsigmask(attr.get(), &none), "setsigmask");
    check(posix_spawnattr_setsigdefault(attr.get(), &defaults), "setsigdefault");
    // A group of its own, so that what the child starts ends with it; a session
    // leader already leads its own group.
    check(posix_spawnattr_setpgroup(attr.get(), 0), "setpgroup");
    int flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                (child.controlling.empty() ? POSIX_SPAWN_SETPGROUP : POSIX_SPAWN_SETSID);
    check(posix_spawnattr_setflags(attr.get(), static_cast<short>(flags)), "setflags");

    std::vector<std::string> words = {path};
    words.insert(words.end(), args.begin(), args.end());
    auto env = environment(std::move(options.environment));
    pid_t pid = -1;
    check(posix_spawn(&pid, path.c_str(), actions.get(), attr.get(), pointers(words).data(), pointers(env).data()),
          path.c_str());
    pid_ = pid;
    // A posix_spawn that forks may return before the child has made its group.
    // Made here as well, as shells do, the group exists before anything can need
    // it; this fails harmlessly once the child has made it and exec'd. A new
    // session can be made by the child alone: kill_group covers that window.
    if (child.controlling.empty())
        ::setpgid(pid_, pid_);
}

// Kills the child's group; while a new session's child has yet to make it, it
// has started nothing, and killing the child alone is enough.
void Process::kill_group() const
{
    if (::kill(-pid_, SIGKILL) != 0)
        ::kill(pid_, SIGKILL);
}

// The group is killed only while its leader is unreaped, so its number cannot
// have been given to another process.
Process::~Process()
{
    if (pid_ > 0) {
        kill_group();
        int status = 0;
        reap(pid_, status, 0);
    }
}

bool Process::leader_exited() const
{
    siginfo_t info = {};
    int rv;
    while ((rv = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT)) < 0 && errno == EINTR) {
    }
    if (rv < 0)
        fail("waitid");
    return info.si_pid == pid_; // WNOHANG leaves it 0 while the leader runs
}

template <class Done> bool Process::pump(clock::time_point deadline, Done done)
{
    constexpr int slice_ms = 5;
    while (!done()) {
        int in = queued_.empty() ? -1 : in_.get();
        pollfd p[3] = {{out_.get(), POLLIN, 0}, {err_.get(), POLLIN, 0}, {in, POLLOUT, 0}};
        int ready = ::poll(p, 3, std::min(remaining_ms(deadline), slice_ms));
        if (ready < 0 && errno != EINTR)
            fail("poll");
        if (ready > 0) {
            if (p[2].revents != 0) {
                auto n = ::write(in, queued_.data(), queued_.size());
                if (n >= 0)
                    queued_.erase(0, static_cast<std::size_t>(n));
                else if (errno != EINTR && errno != EAGAIN)
                    queued_.clear(); // EPIPE: the child has stopped reading
                if (queued_.empty() && closing_in_ && !typed_)
                    in_.reset();
            }
            if (p[0].revents != 0)
                drain(out_, out_text_);
            if (p[1].revents != 0)
                drain(err_, err_text_);
        }
        // Checked on every turn: signals that come faster than the loop turns must not keep it past the deadline.
        if (clock::now() >= deadline)
            return done();
    }
    return true;
}

void Process::write(std::string_view text)
{
    queued_ += text;
    pump(clock::now(), [&] { return queued_.empty(); });
}

void Process::close_in()
{
    closing_in_ = true;
    if (queued_.empty() && !typed_)
        in_.reset();
}

namespace {
bool timed_out_before = false;
}

bool a_wait_has_timed_out()
{
    return timed_out_before;
}

std::string Process::read(std::size_t n, std::chrono::milliseconds limit)
{
    pump(clock::now() + limit, [&] { return out_text_.size() >= n || !out_; });
    auto text = out_text_.substr(0, n);
    out_text_.erase(0, text.size());
    return text;
}

std::string Process::read(std::string_view expected, std::chrono::milliseconds limit)
{
    auto differs = [&] {
        auto n = std::min(out_text_.size(), expected.size());
        return std::string_view(out_text_).substr(0, n) != expected.substr(0, n);
    };
    if (!pump(clock::now() + limit, [&] { return out_text_.size() >= expected.size() || !out_ || differs(); }))
        timed_out_before = true; // what was expected never came
    auto text = out_text_.substr(0, expected.size());
    out_text_.erase(0, text.size());
    return text;
}

void Process::close_out()
{
    out_.reset();
    if (typed_) {
        in_.reset();
        queued_.clear();
    }
}

Outcome Process::wait(std::chrono::milliseconds limit)
{
    if (outcome_)
        return *outcome_;
    auto deadline = clock::now() + limit;
    Outcome outcome;
    // A child may close its output and go on reading: its input is fed until the
    // leader exits. Then what it left running is killed, and once they are all
    // gone, nothing holds the output open, and what they wrote is collected.
    outcome.timed_out = !pump(deadline, [&] { return leader_exited(); });
    kill_group();
    if (!outcome.timed_out)
        outcome.timed_out = !pump(deadline, [&] { return !out_ && !err_; }); // held by a process that left the group

    int status = 0;
    if (reap(pid_, status, 0) != pid_) {
        pid_ = -1; // not ours to kill any more: the number may be another process's
        fail("waitpid");
    }
    pid_ = -1;
    if (WIFEXITED(status))
        outcome.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    outcome.out = std::exchange(out_text_, {});
    outcome.err = std::exchange(err_text_, {});
    outcome_ = outcome;
    timed_out_before = timed_out_before || outcome.timed_out;
    return outcome;
}

Outcome Process::finish(std::chrono::milliseconds limit)
{
    close_in();
    return wait(limit);
}

Outcome run(const std::string &path, const std::vector<std::string> &args, std::string_view input, Options options,
            std::chrono::milliseconds limit)
{
    Process process(path, args, std::move(options));
    process.write(input);
    return process.finish(limit);
}

std::filesystem::path temporary_folder(const std::string &prefix)
{
    std::string name = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
    return name;
}

} // namespace child
