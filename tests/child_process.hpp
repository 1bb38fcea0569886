// Runs a program as its users meet it: a real process with real arguments,
// standard input and output, and an exit status.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace child {

using namespace std::chrono_literals;

// What the child's standard input or output is connected to.
enum class Stream {
    pipe,
    closed,
    dev_full, // output only
    // The slave side of a pseudo-terminal whose master the test holds; not the
    // child's controlling terminal, so a terminal that goes away gives EIO, not
    // SIGHUP. As input only together with terminal or controlling_terminal
    // output: what is typed then goes through the same terminal, and echoes on it.
    terminal,
    // Output only: a pseudo-terminal whose master was closed before the start.
    gone_terminal,
    // Output only: as terminal, but the child starts a session of its own with
    // it as the controlling terminal, so that closing the master hangs it up
    // and sends the child SIGHUP, as a terminal window closed under it does.
    controlling_terminal,
};

const char *name(Stream stream);
std::ostream &operator<<(std::ostream &os, Stream stream);

struct Options {
    Stream in = Stream::pipe;
    Stream out = Stream::pipe;
    // Variables set in the child's environment, over those that the test inherited.
    std::map<std::string, std::string> environment = {};
};

struct Outcome {
    std::string out; // standard output not already taken with Process::read
    std::string err;
    int exit_code = -1; // -1 unless the child exited
    int signal = 0;     // the signal that ended the child, or 0
    bool timed_out = false;
};

// An owned file descriptor, closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd)
    {
    }
    Fd(Fd &&other) noexcept : fd_(other.release())
    {
    }
    Fd &operator=(Fd &&other) noexcept;
    ~Fd();
    int get() const
    {
        return fd_;
    }
    explicit operator bool() const
    {
        return fd_ >= 0;
    }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// A running child, in a process group of its own. A start that fails throws,
// or, where posix_spawn forks and returns before the exec (as POSIX allows),
// shows as a child that exits with status 127. The child has ended when that
// group's leader has exited: what the leader left running in the group is killed
// then, as it is on a time-out or when the Process goes unfinished, so that no
// process outlives its Process. Standard error is always a pipe;
// SIGPIPE and SIGHUP are at their default actions in the child, as for a program
// started from a shell, whatever the test was started with. Every wait is bounded,
// and standard input is fed from the same loop that drains the output, so
// neither side can block the other.
class Process {
public:
    Process(const std::string &path, const std::vector<std::string> &args, Options options = {});
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Queues text for standard input (typed on the terminal, if that is the
    // input); it is sent while the output is read. A child that has stopped
    // reading is not an error.
    void write(std::string_view text);
    // Ends standard input once what is queued is sent. A terminal stays open.
    void close_in();
    // Up to n bytes of standard output: fewer at end of output or when the time is up.
    std::string read(std::size_t n, std::chrono::milliseconds limit);
    // Standard output, up to the size of what is expected: fewer bytes as soon
    // as they differ from it, at end of output or when the time is up, so that
    // a wrong first byte ends the wait at once.
    std::string read(std::string_view expected, std::chrono::milliseconds limit);
    // Closes the reading end of standard output; for a terminal, the terminal goes away.
    void close_out();
    // Collects the rest of the output and reaps the child, killing it if it has
    // not ended within the limit, and what is left of its group either way.
    // Standard input is left as it is. Once finished, a process gives the same
    // outcome again.
    Outcome wait(std::chrono::milliseconds limit = 20s);
    // close_in, then wait.
    Outcome finish(std::chrono::milliseconds limit = 20s);

private:
    // Moves queued input and pending output until done() holds or the deadline
    // passes; returns whether done() holds. done() is asked at least every few
    // milliseconds, so it may watch what no descriptor tells.
    template <class Done> bool pump(std::chrono::steady_clock::time_point deadline, Done done);
    struct ChildEnds;
    // Opens the streams of both sides: the test's ends are kept, the child's returned.
    ChildEnds open_streams(const Options &options);
    // Whether the group's leader has exited; it stays unreaped, so that its group
    // number cannot be another's.
    bool leader_exited() const;
    void kill_group() const;

    pid_t pid_ = -1;
    Fd in_;  // standard input's pipe, or a copy of the terminal's master when input is typed
    Fd out_; // standard output's pipe, or the terminal's master
    Fd err_;
    bool typed_ = false; // in_ is the terminal, which goes away only with out_
    bool closing_in_ = false;
    std::string queued_;
    std::string out_text_;
    std::string err_text_;
    std::optional<Outcome> outcome_;
};

// Whether a wait for a child to end, or for output that it was expected to
// write, has timed out before in this process.
bool a_wait_has_timed_out();

// Runs the program to its end with the given standard input, waiting up to limit.
Outcome run(const std::string &path, const std::vector<std::string> &args, std::string_view input = {},
            Options options = {}, std::chrono::milliseconds limit = 20s);

// A new folder in the temporary folder, named from prefix, that nobody else
// made: mkdtemp's, not a name another may have taken first.
std::filesystem::path temporary_folder(const std::string &prefix);

// Why this machine gives no pseudo-terminal (a chroot without /dev/pts, a
// buildd), which the terminal streams need; "" where it gives one.
std::string no_terminal();

} // namespace child
