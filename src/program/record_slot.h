#pragma once

#include "system_files.h"

#include <QString>
#include <QStringList>

#include <optional>

// The slot of the state folder whose record this window keeps (StateStore's
// slot), held for the process's life by a lock on the slot's lock file, which
// the system lets go when the process ends, whatever ends it
// (system_files::FileLock). A window never keeps a slot without its lock, so
// two windows never write the same record, whatever the folder holds.
//
// Among the slots no live window holds, a new window takes the lowest whose
// record has a run to come back (readable, not ended by the user); else the
// lowest free one. So after two windows were killed the next start brings back
// the first one's run, and the start after it the second's. Only the slots the
// folder names are looked at, and one more: a stray name costs nothing.
class RecordSlot {
public:
    // A slot whose lock cannot be taken is passed over, with a line in Said().
    // Where no slot's lock can be taken at all (the folder cannot be made, or
    // cannot hold locks) none is held: the window keeps no record, and the one
    // line in Said() tells why.
    static RecordSlot Claim(const QString& folder);

    // The slot is let go when the object goes.
    RecordSlot(RecordSlot&& other) noexcept = default;
    RecordSlot& operator=(RecordSlot&& other) noexcept = default;

    // The slot held, or none.
    std::optional<int> Number() const { return number_; }
    // What the claim has to tell, a line each, for the standard error.
    const QStringList& Said() const { return said_; }

    // Slots are numbered up to this; a higher number is no slot's.
    static constexpr int kMaxSlots = 1000;

private:
    RecordSlot(std::optional<int> number, system_files::FileLock lock, QStringList said);

    std::optional<int> number_;
    system_files::FileLock lock_;
    QStringList said_;
};
