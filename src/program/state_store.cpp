#include "state_store.h"

#include "core/run_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kFileName[] = "record";

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

StateStore::StateStore(QString folder, int slot) : folder_(std::move(folder)), slot_(slot) {}

QString StateStore::DefaultFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/vorquel");
}

QString StateStore::SlotName(int slot) {
    const QString name = QLatin1String(kFileName);
    return slot <= 1 ? name : name + QStringLiteral("-%1").arg(slot);
}

QString StateStore::FilePath() const { return folder_ + QLatin1Char('/') + SlotName(slot_); }

bool StateStore::MakeFolder(QString* problem) const {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return false;
    };
    const QFileInfo folder(folder_);
    if (!folder.exists()) {
        // Made for the owner alone: what a user times is nobody else's business.
        if (!QDir().mkpath(folder_)) return refuse(QStringLiteral("the folder cannot be made"));
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else if (!folder.isDir()) {
        return refuse(QStringLiteral("something other than a folder stands in its place"));
    }
    return true;
}

std::optional<std::string> StateStore::Read(QString* problem) const {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return std::nullopt;
    };
    // Opened without following a link and without waiting: whatever stands at
    // the path, the start goes on.
    const QByteArray path = QFile::encodeName(FilePath());
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // nothing kept: the normal start
        return refuse(SystemError());
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(SystemError());
    if (!S_ISREG(info.st_mode)) return refuse(QStringLiteral("not a plain file"));
    if (info.st_size > static_cast<off_t>(vorquel::kRecordMaxBytes)) return refuse(QStringLiteral("too large"));
    std::string text(vorquel::kRecordMaxBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(SystemError());
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    return text;
}

bool StateStore::Write(const std::string& text, QString* problem) {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return false;
    };
    if (!MakeFolder(problem)) return false;
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) return refuse(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) return refuse(file.errorString());
    if (!file.commit()) return refuse(file.errorString());
    return true;
}

std::string ReadBootId(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::string id = file.read(64).trimmed().toStdString();
    const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-';
    });
    return plain ? id : std::string();
}
