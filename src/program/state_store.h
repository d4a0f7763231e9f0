#pragma once

#include <QString>

#include <optional>
#include <string>

// The file that keeps the running state between runs, in the user's state
// folder (system_files::StateFolder()). What is in it is the core's business
// (core/run_record.h); here it is only bytes, read with care and written whole.
// Each window keeps its own record, in a slot of its own (record_slot.h): slot 1
// is the file "record", slot N the file "record-N", each held by its lock file,
// "record.lock", "record-N.lock". Those names are spelled here alone.
class StateStore {
public:
    explicit StateStore(QString folder = DefaultFolder(), int slot = 1);

    static QString DefaultFolder();
    const QString& Folder() const { return folder_; }
    int Slot() const { return slot_; }
    QString FilePath() const;
    // The file whose lock holds the slot (system_files::FileLock).
    QString LockPath() const;
    // The slot whose record or lock file has this name in the folder, or none:
    // every other name, "record-1" and "record-02" among them, is no slot's.
    static std::optional<int> SlotOf(const QString& fileName);

    // Makes the folder, readable by its owner alone, where it is missing.
    // False with a reason where it cannot be made or something else stands there.
    bool MakeFolder(QString* problem = nullptr) const;

    // The record's text, or nothing where there is none. A file that cannot be a
    // record (not a plain file, larger than any record, unreadable) gives nothing
    // and a reason; a FIFO or a device in its place never blocks the reading.
    std::optional<std::string> Read(QString* problem = nullptr) const;

    // Writes the record whole or not at all: a new file is written beside the old
    // one and renamed over it, so a crash or a full disk mid-way leaves the old
    // record as it was. The folder is made, readable by its owner alone, where it
    // is missing. False with a reason where it cannot be written.
    bool Write(const std::string& text, QString* problem = nullptr);

private:
    // The slot's name in the folder, which its record and its lock are named after.
    static QString SlotName(int slot);

    QString folder_;
    int slot_;
};
