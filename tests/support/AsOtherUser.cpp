// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AsOtherUser.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vsm::test {

// Runs body in a forked child and returns the child's exit code, which is body's result masked to
// 0–255, or -1 if fork fails or the child does not exit normally.
int runUnprivileged(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group is set before the user because setgid is no longer permitted once setuid has
        // dropped root; a failed drop exits with 250.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(250);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace vsm::test
