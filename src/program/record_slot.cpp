#include "record_slot.h"

#include "core/run_record.h"
#include "state_store.h"

#include <QDir>

#include <set>
#include <utility>

namespace {

// The slots whose record or lock file the folder holds.
std::set<int> SlotsIn(const QString& folder) {
    std::set<int> found;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const std::optional<int> slot = StateStore::SlotOf(name);
        if (slot && *slot <= RecordSlot::kMaxSlots) found.insert(*slot);
    }
    return found;
}

bool HasRunToComeBack(const QString& folder, int slot) {
    const std::optional<std::string> text = StateStore(folder, slot).Read();
    if (!text) return false;
    const std::optional<vorquel::RunRecord> record = vorquel::ReadRecord(*text);
    return record && !record->endedByUser;
}

QString NoneHeld(const QString& folder, const QString& reason) {
    return QStringLiteral("the running state cannot be kept in %1, no record there can be locked: %2")
        .arg(folder, reason);
}

}  // namespace

RecordSlot::RecordSlot(std::optional<int> number, system_files::FileLock lock, QStringList said)
    : number_(number), lock_(std::move(lock)), said_(std::move(said)) {}

RecordSlot RecordSlot::Claim(const QString& folder) {
    using Outcome = system_files::FileLock::Outcome;
    QString problem;
    if (!StateStore(folder).MakeFolder(&problem)) return RecordSlot({}, {}, {NoneHeld(folder, problem)});
    const std::set<int> named = SlotsIn(folder);
    std::optional<RecordSlot> lowestFree;
    QStringList said;
    QString lastFailure;
    // A lock file the folder did not have could not be made: no other will be.
    bool newLocksFail = false;
    int slot = 1;
    while (slot <= kMaxSlots) {
        const bool isNamed = named.contains(slot);
        // A slot the folder does not name has no run: it is worth a new lock
        // file only while no free slot is held, and while one can be made.
        if (!isNamed && (lowestFree || newLocksFail)) {
            const auto next = named.upper_bound(slot);
            if (next == named.end()) break;
            slot = *next;
            continue;
        }
        // Once a free slot is held, only a run is worth another lock.
        if (lowestFree && !HasRunToComeBack(folder, slot)) {
            ++slot;
            continue;
        }
        const QString lockPath = StateStore(folder, slot).LockPath();
        Outcome outcome = Outcome::Failed;
        // Not inherited by programs started from here (the About box's
        // browser), which would otherwise hold the slot after this window ends.
        system_files::FileLock lock = system_files::FileLock::Take(lockPath, outcome, problem);
        switch (outcome) {
            case Outcome::Held: {
                // Looked at again under the lock: another window may have
                // ended it meanwhile.
                if (HasRunToComeBack(folder, slot)) return RecordSlot(slot, std::move(lock), said);
                if (!lowestFree) lowestFree = RecordSlot(slot, std::move(lock), {});
                break;
            }
            case Outcome::Busy: break;  // another window's
            case Outcome::Failed:
                said << QStringLiteral("the lock %1 cannot be taken, its record is passed over: %2")
                            .arg(lockPath, problem);
                lastFailure = problem;
                newLocksFail = newLocksFail || !isNamed;
                break;
        }
        ++slot;
    }
    if (lowestFree) return RecordSlot(lowestFree->number_, std::move(lowestFree->lock_), said);
    if (lastFailure.isEmpty()) lastFailure = QStringLiteral("all %1 slots are held").arg(kMaxSlots);
    return RecordSlot({}, {}, {NoneHeld(folder, lastFailure)});
}
