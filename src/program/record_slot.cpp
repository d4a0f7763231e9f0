#include "record_slot.h"

#include "core/run_record.h"
#include "state_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <utility>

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

}  // namespace

RecordSlot::RecordSlot(int number, system_files::FileLock lock, QString problem)
    : number_(number), lock_(std::move(lock)), problem_(std::move(problem)) {}

RecordSlot RecordSlot::Claim(const QString& folder) {
    using Outcome = system_files::FileLock::Outcome;
    if (!StateStore(folder).MakeFolder()) return RecordSlot(1, {});
    const int highest = HighestSlotIn(folder);
    std::optional<RecordSlot> lowestFree;
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        if (slot > highest && lowestFree) break;
        const QString path = folder + QLatin1Char('/') + StateStore::SlotName(slot) + QStringLiteral(".lock");
        Outcome outcome = Outcome::Failed;
        QString problem;
        // Not inherited by programs started from here (the About box's
        // browser), which would otherwise hold the slot after this window ends.
        system_files::FileLock lock = system_files::FileLock::Take(path, outcome, problem);
        if (outcome == Outcome::Busy) continue;  // another window's
        if (outcome == Outcome::Unwritable) return RecordSlot(1, {});
        if (outcome == Outcome::Failed) return RecordSlot(1, {}, problem);
        RecordSlot claimed(slot, std::move(lock));
        if (HasRunToComeBack(folder, slot)) return claimed;
        if (!lowestFree) lowestFree = std::move(claimed);
    }
    if (lowestFree) return std::move(*lowestFree);
    return RecordSlot(1, {}, QStringLiteral("all %1 slots are held").arg(kMaxSlots));
}
