#include "record_slot.h"

#include "core/run_record.h"
#include "state_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The highest slot that has a record or a lock file in the folder.
int HighestSlotIn(const QString& folder) {
    static const QRegularExpression slotFile(QStringLiteral("^record(?:-([0-9]{1,9}))?(?:\\.lock)?$"));
    int highest = 0;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = slotFile.match(name);
        if (!match.hasMatch()) continue;
        const int slot = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
        highest = std::max(highest, slot);
    }
    return highest;
}

bool HasRunToComeBack(const QString& folder, int slot) {
    const std::optional<std::string> text = StateStore(folder, slot).Read();
    if (!text) return false;
    const std::optional<vorquel::RunRecord> record = vorquel::ReadRecord(*text);
    return record && !record->endedByUser;
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

RecordSlot::RecordSlot(int number, int lock, QString problem)
    : number_(number), lock_(lock), problem_(std::move(problem)) {}

RecordSlot::RecordSlot(RecordSlot&& other) noexcept
    : number_(other.number_), lock_(std::exchange(other.lock_, -1)), problem_(std::move(other.problem_)) {}

RecordSlot& RecordSlot::operator=(RecordSlot&& other) noexcept {
    if (this != &other) {
        if (lock_ >= 0) ::close(lock_);
        number_ = other.number_;
        lock_ = std::exchange(other.lock_, -1);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

RecordSlot::~RecordSlot() {
    if (lock_ >= 0) ::close(lock_);
}

RecordSlot RecordSlot::Claim(const QString& folder) {
    if (!StateStore(folder).MakeFolder()) return RecordSlot(1, -1);
    const int highest = HighestSlotIn(folder);
    std::optional<RecordSlot> lowestFree;
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        if (slot > highest && lowestFree) break;
        const QString path = folder + QLatin1Char('/') + StateStore::SlotName(slot) + QStringLiteral(".lock");
        // Not inherited by programs started from here (the About box's
        // browser), which would otherwise hold the slot after this window ends.
        const int lock = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0) {
            const int error = errno;
            // A folder that cannot be written: the record's own write says so.
            if (error == EACCES || error == EROFS || error == EPERM) return RecordSlot(1, -1);
            return RecordSlot(1, -1, SystemError(error));
        }
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(lock);
            if (error == EWOULDBLOCK) continue;  // another window's
            return RecordSlot(1, -1, SystemError(error));
        }
        RecordSlot claimed(slot, lock);
        if (HasRunToComeBack(folder, slot)) return claimed;
        if (!lowestFree) lowestFree = std::move(claimed);
    }
    if (lowestFree) return std::move(*lowestFree);
    return RecordSlot(1, -1, QStringLiteral("all %1 slots are held").arg(kMaxSlots));
}
