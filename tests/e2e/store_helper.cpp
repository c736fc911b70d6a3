// Helpers for the settings-store end-to-end tests:
//
//   store_helper junk BYTES SEED
//       writes BYTES pseudo-random bytes, the same for the same SEED, to standard output.
//   store_helper kill-at-event DIR PID N
//       watches DIR and sends SIGKILL to PID as soon as the N-th change in DIR has been
//       seen (a file created, written, renamed or removed). Prints "ready" once it is
//       watching, then the event it killed at ("killed at 3 MOVED_TO Zarnel.conf"), or
//       "exited after K" when the process ended by itself first.
//   store_helper swap PATH TARGET...
//       an attacker's loop: exchanges PATH, as fast as it can, with symbolic links to each
//       TARGET in turn (renameat2 with RENAME_EXCHANGE, so that PATH is never missing),
//       until killed. Prints "ready" once the links are made.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int junk(long long bytes, std::uint64_t seed) {
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    char buffer[4096];
    while (bytes > 0) {
        const auto chunk = static_cast<std::size_t>(bytes < 4096 ? bytes : 4096);
        for (std::size_t i = 0; i < chunk; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            buffer[i] = static_cast<char>(state >> 56);
        }
        if (std::fwrite(buffer, 1, chunk, stdout) != chunk)
            return 1;
        bytes -= static_cast<long long>(chunk);
    }
    return 0;
}

const char* eventName(std::uint32_t mask) {
    if (mask & IN_CREATE)
        return "CREATE";
    if (mask & IN_MODIFY)
        return "MODIFY";
    if (mask & IN_CLOSE_WRITE)
        return "CLOSE_WRITE";
    if (mask & IN_MOVED_FROM)
        return "MOVED_FROM";
    if (mask & IN_MOVED_TO)
        return "MOVED_TO";
    if (mask & IN_DELETE)
        return "DELETE";
    if (mask & IN_ATTRIB)
        return "ATTRIB";
    return "OTHER";
}

int killAtEvent(const char* dir, pid_t pid, int target) {
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0 || inotify_add_watch(fd, dir,
                                    IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                        IN_MOVED_TO | IN_DELETE | IN_ATTRIB) < 0) {
        std::perror("inotify");
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    int seen = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 50);
        if (ready < 0 && errno != EINTR)
            return 2;
        if (ready <= 0) {
            if (kill(pid, 0) != 0) {
                std::printf("exited after %d\n", seen);
                return 0;
            }
            continue;
        }
        const ssize_t length = read(fd, buffer, sizeof buffer);
        if (length <= 0)
            continue;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (++seen == target) {
                kill(pid, SIGKILL);
                std::printf("killed at %d %s %s\n", seen, eventName(event->mask),
                            event->len > 0 ? event->name : "");
                return 0;
            }
        }
    }
}

int swapLoop(const std::string& path, const std::vector<std::string>& targets) {
    std::vector<std::string> links;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        links.push_back(path + ".swap" + std::to_string(i));
        unlink(links.back().c_str());
        if (symlink(targets[i].c_str(), links.back().c_str()) != 0) {
            std::perror("symlink");
            return 2;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (std::size_t round = 0;; ++round) {
        const std::string& link = links[round % links.size()];
        // Twice: PATH becomes the link, then the folder again. An exchange fails while
        // another loop has moved a folder above PATH away; the next one is tried anyway.
        for (int twice = 0; twice < 2; ++twice)
            renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "junk" && argc == 4)
        return junk(std::atoll(argv[2]), std::strtoull(argv[3], nullptr, 10));
    if (mode == "kill-at-event" && argc == 5)
        return killAtEvent(argv[2], static_cast<pid_t>(std::atol(argv[3])), std::atoi(argv[4]));
    if (mode == "swap" && argc >= 4)
        return swapLoop(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    std::fprintf(stderr, "usage: store_helper junk BYTES SEED | kill-at-event DIR PID N | "
                         "swap PATH TARGET...\n");
    return 2;
}
