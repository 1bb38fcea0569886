// measure RUNS INPUT -- COMMAND [ARG...] [-- COMMAND [ARG...]]...
//
// Runs each command RUNS times with standard input from INPUT, standard output
// to /dev/null and the one-variable environment LC_ALL=C, taking turns between
// the commands run by run, so that a noisy moment of the machine hits them all
// alike. For each command it prints
// one line: the median CPU time (user and system, nanoseconds) of one run, the
// peak resident memory (KiB) of any run, and the median ratio of its CPU time
// to the first command's in the same turn, which cancels more of the noise than
// a ratio of medians does.
//
// A child's peak memory includes this program's own at the moment of the spawn,
// so it uses the C library alone and keeps its own memory small.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

constexpr int most_commands = 8;
constexpr int most_runs = 1000;

[[noreturn]] void die(const char *what, const char *why)
{
    std::fprintf(stderr, "measure: %s: %s\n", what, why);
    std::exit(1);
}

long long nanoseconds(const timeval &t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000 + static_cast<long long>(t.tv_usec) * 1'000;
}

// Runs the command once; returns its CPU time and raises peak to its peak memory.
long long run_once(char **argv, const char *input, long &peak)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Start-up reads the environment, so its size would move the cost of a run.
    char locale[] = "LC_ALL=C";
    char *environment[] = {locale, nullptr};
    pid_t pid;
    int rv = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    if (rv != 0)
        die(argv[0], std::strerror(rv));
    int status;
    rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid)
        die("wait4", std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die(argv[0], "did not exit 0");
    peak = std::max(peak, usage.ru_maxrss);
    return nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0)
        die("usage", "measure RUNS INPUT -- COMMAND [ARG...] [-- COMMAND [ARG...]]...");
    int runs = std::atoi(argv[1]);
    const char *input = argv[2];
    if (runs < 1 || runs > most_runs)
        die("usage", "RUNS must be from 1 to 1000");

    // Each command is a run of argv, ended in place by overwriting the next "--".
    char **commands[most_commands];
    int count = 0;
    for (int i = 3; i < argc; i++) {
        if (std::strcmp(argv[i], "--") != 0)
            continue;
        if (count == most_commands)
            die("usage", "too many commands");
        if (i + 1 == argc || std::strcmp(argv[i + 1], "--") == 0)
            die("usage", "empty command");
        argv[i] = nullptr;
        commands[count++] = &argv[i + 1];
    }

    static long long cpu[most_commands][most_runs];
    static double ratio[most_commands][most_runs];
    long peak[most_commands] = {};
    for (int run = 0; run < runs; run++)
        for (int c = 0; c < count; c++)
            cpu[c][run] = run_once(commands[c], input, peak[c]);
    for (int c = 0; c < count; c++)
        for (int run = 0; run < runs; run++)
            ratio[c][run] = static_cast<double>(cpu[c][run]) / static_cast<double>(std::max(cpu[0][run], 1LL));
    for (int c = 0; c < count; c++) {
        std::sort(cpu[c], cpu[c] + runs);
        std::sort(ratio[c], ratio[c] + runs);
        std::printf("%lld %ld %.4f\n", cpu[c][runs / 2], peak[c], ratio[c][runs / 2]);
    }
    return 0;
}
