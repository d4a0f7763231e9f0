#pragma once

#include "system_files.h"

#include <QString>

// The slot of the state folder whose record this window keeps (StateStore's
// slot), held for the process's life by a lock on the slot's lock file
// ("record.lock", "record-2.lock" …), which the kernel lets go when the process
// ends, whatever ends it (system_files::FileLock). Two windows so never write the same record.
//
// Among the slots no live window holds, a new window takes the lowest whose
// record has a run to come back (readable, not ended by the user); else the
// lowest free one. So after two windows were killed the next start brings back
// the first one's run, and the start after it the second's.
class RecordSlot {
public:
    // Where locks do not work in the folder, slot 1 unlocked (as a single
    // window has it) and a reason in Problem(); where the folder cannot be made
    // at all, slot 1 and no reason: writing the record will tell.
    static RecordSlot Claim(const QString& folder);

    // The slot is let go when the object goes.
    RecordSlot(RecordSlot&& other) noexcept = default;
    RecordSlot& operator=(RecordSlot&& other) noexcept = default;

    int Number() const { return number_; }
    bool Held() const { return lock_.Held(); }
    const QString& Problem() const { return problem_; }

    // Beyond this many slots a window takes slot 1 unlocked.
    static constexpr int kMaxSlots = 1000;

private:
    RecordSlot(int number, system_files::FileLock lock, QString problem = {});

    int number_;
    system_files::FileLock lock_;
    QString problem_;
};
