/*
 * Names, reads and writes the record of one slot as raw bytes. The record's path and its lock's
 * path are built from the same slot name, and SlotOf turns a file name back into a number by
 * building the name again and comparing. Reading goes to the system layer under a size limit;
 * writing makes the folder first and then replaces the file in one step. No lock is taken here,
 * only its path is given.
 */
#include "state_store.h"

#include "core/run_record.h"
#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr char kFileName[] = "record";
constexpr char kLockSuffix[] = ".lock";

}  // namespace

StateStore::StateStore(QString folder, int slot) : folder_(std::move(folder)), slot_(slot) {}

QString StateStore::DefaultFolder() { return system_files::StateFolder(); }

QString StateStore::SlotName(int slot) {
    const QString name = QLatin1String(kFileName);
    return slot <= 1 ? name : name + QStringLiteral("-%1").arg(slot);
}

QString StateStore::FilePath() const { return folder_ + QLatin1Char('/') + SlotName(slot_); }

QString StateStore::LockPath() const { return FilePath() + QLatin1String(kLockSuffix); }

std::optional<int> StateStore::SlotOf(const QString& fileName) {
    QStringView name(fileName);
    // sizeof counts the closing NUL too, so one less is the five characters of ".lock".
    if (name.endsWith(QLatin1String(kLockSuffix))) name.chop(qsizetype(sizeof kLockSuffix) - 1);
    const QLatin1String first(kFileName);
    if (name == first) return 1;
    // Past this line the name is longer than "record", so the slice below stays in range. Ten more
    // characters leave room for the separator and nine digits.
    if (!name.startsWith(first) || name.size() > first.size() + 10) return std::nullopt;
    bool number = false;
    // The character skipped here is not looked at: "recordX5" gives 5 and falls at the comparison
    // with "record-5", while "record-12.lock" gives 12.
    const int slot = name.sliced(first.size() + 1).toInt(&number);
    // Only the name SlotName gives: no sign, no leading zero, no "record-1".
    if (!number || slot < 2 || SlotName(slot) != name) return std::nullopt;
    return slot;
}

bool StateStore::MakeFolder(QString* problem) const {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return false;
    };
    const QFileInfo folder(folder_);
    if (!folder.exists()) {
        // Made for the owner alone: what a user times is nobody else's business.
        if (!QDir().mkpath(folder_)) return refuse(QStringLiteral("the folder cannot be made"));
        // Only the last folder is narrowed; parents that mkpath made on the way keep the default
        // permissions.
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else if (!folder.isDir()) {
        return refuse(QStringLiteral("something other than a folder stands in its place"));
    }
    return true;
}

std::optional<std::string> StateStore::Read(QString* problem) const {
    return system_files::ReadPlain(FilePath(), vorquel::kRecordMaxBytes, problem);
}

bool StateStore::Write(const std::string& text, QString* problem) {
    const auto refuse = [problem](const QString& reason) {
        if (problem != nullptr) *problem = reason;
        return false;
    };
    if (!MakeFolder(problem)) return false;
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) return refuse(file.errorString());
    // Set before the first byte goes in, so the text is not written under wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) return refuse(file.errorString());
    if (!file.commit()) return refuse(file.errorString());
    return true;
}
