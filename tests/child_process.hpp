// Runs a program as its users meet it: a real process with real arguments,
// standard input and output, and an exit status.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace child {

using namespace std::chrono_literals;

// What the child's standard input or output is connected to.
enum class Stream { pipe, closed, dev_full };

struct Options {
    Stream in = Stream::pipe;
    Stream out = Stream::pipe;
    // Leaves SIGPIPE ignored in the child, as some parents do, so that a write to
    // a closed pipe fails with EPIPE instead of ending the child.
    bool ignore_sigpipe = false;
};

struct Outcome {
    std::string out; // standard output not already taken with Process::read
    std::string err;
    int exit_code = -1; // -1 unless the child exited
    int signal = 0;     // the signal that ended the child, or 0
    bool timed_out = false;
};

// A running child. Standard error is always a pipe; SIGPIPE is at its default
// action in the child unless the options say otherwise, as it is for a program
// started from a shell.
class Process {
public:
    Process(const std::string &path, const std::vector<std::string> &args, Options options = {});
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Writes to standard input; a child that has stopped reading is not an error.
    void write(std::string_view text);
    void close_in();
    // Up to n bytes of standard output: fewer at end of output or when the time is up.
    std::string read(std::size_t n, std::chrono::milliseconds limit);
    void close_out();
    // Closes standard input, collects the rest of the output and reaps the child,
    // killing it if it has not ended within the limit.
    Outcome finish(std::chrono::milliseconds limit = 20s);

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
};

// Runs the program to its end with the given standard input.
Outcome run(const std::string &path, const std::vector<std::string> &args, std::string_view input = {},
            Options options = {});

} // namespace child
