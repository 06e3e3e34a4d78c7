#pragma once
// Tests that need a process of their own: a file size limit, a mount, another user. The child
// is a fork of the test, with its session and windows; it reports what it saw as text.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Runs play in a child process and gives back its report: by convention "skip: why" when the
// child could not set its scene up.
inline std::string RunInChild(const std::function<std::string()>& play) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "skip: no pipe";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return "skip: no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string report = play();
        const ssize_t written = write(pipeEnds[1], report.data(), report.size());
        _exit(written == ssize_t(report.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended abnormally, status " + std::to_string(status);
    return report;
}

// In a child: mounts a small, empty tmpfs on folder, seen by this process alone and gone with
// it whatever happens. The empty text on success, else why not (it needs root).
inline std::string MountSmallDisk(const std::string& folder, const char* size = "size=16k") {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, size) != 0) {
        return std::string("cannot mount a small tmpfs here (needs root): ") + std::strerror(errno);
    }
    return {};
}

// Qt's warnings while it lives.
inline std::vector<std::string>* qtMessages = nullptr;
struct QtMessageLog {
    std::vector<std::string> seen;
    QtMessageHandler previous;
    QtMessageLog() {
        qtMessages = &seen;
        previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                qtMessages->push_back(text.toStdString());
            });
    }
    ~QtMessageLog() {
        qInstallMessageHandler(previous);
        qtMessages = nullptr;
    }
};
