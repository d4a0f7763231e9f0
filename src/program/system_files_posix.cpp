/*
 * Finds the state folder, reads small files, takes locks and reads the boot's identity through
 * POSIX calls. Reading and locking both open the path without following a link at its end, then
 * work on the descriptor alone. A FileLock owns its descriptor, and closing that is what gives the
 * lock up.
 */
#include "system_files.h"

#include "core/run_record.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace system_files {

namespace {

QString SystemError(int error) { return qt_error_string(error); }

}  // namespace

QString StateFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/vorquel");
}

std::optional<std::string> ReadPlain(const QString& path, std::size_t maxBytes, QString* problem) {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return std::nullopt;
    };
    // O_NONBLOCK lets the open of a FIFO with no writer return at once. O_NOFOLLOW refuses a link
    // only as the path's last part; links among the folders above are followed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return refuse(SystemError(errno));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer is about the very file read below
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return refuse(SystemError(errno));
    if (!S_ISREG(info.st_mode)) return refuse(QStringLiteral("not a plain file"));
    if (info.st_size > static_cast<off_t>(maxBytes)) return refuse(QStringLiteral("too large"));
    // Bounds the reading whatever the file does after the size check: with a limit of 64, at most
    // 65 bytes are read from a file that grows.
    std::string text(maxBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(SystemError(errno));
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    return text;
}

FileLock FileLock::Take(const QString& path, Outcome& outcome, QString& problem) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Kept at once, since a later call may overwrite errno.
        const int error = errno;
        outcome = error == EACCES || error == EROFS || error == EPERM ? Outcome::Unwritable : Outcome::Failed;
        problem = SystemError(error);
        return {};
    }
    // LOCK_NB turns waiting into EWOULDBLOCK. The lock goes with the open file, so the descriptor
    // must stay open as long as the lock is wanted.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        outcome = error == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
        problem = SystemError(error);
        return {};
    }
    outcome = Outcome::Held;
    return FileLock(fd);
}

void FileLock::Release() {
    if (handle_ != kNone) ::close(static_cast<int>(handle_));
    handle_ = kNone;
}

std::string BootId() {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The kernel ends the id with a newline, which would spoil the check below.
    const std::string id = file.read(64).trimmed().toStdString();
    return vorquel::IsBootId(id) ? id : std::string();
}

}  // namespace system_files
