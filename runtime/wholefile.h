#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace rt {

// A file written whole or not at all: into a temporary file beside it that takes its place
// once every byte is on the disk, so that a file that stood there is never left half-written;
// straight into a file that is no plain file (a device, a pipe), which cannot be replaced.
// Every write, the flush to the disk and the close are checked, and a failure keeps the
// system's reason.
class WholeFile {
public:
    explicit WholeFile(const QString& file);
    bool open();
    QIODevice& device();
    // Puts the file in place; false when a write, the flush or the close failed.
    bool commit();
    // Leaves the file as it was.
    void cancel();
    // The system's reason the last step failed ("No space left on device").
    QString errorString() const;
    // For the operator: "The file ... could not be written: <reason>."
    QString failure() const;

private:
    QString file_;
    QString error_; // kept across a cancel, which clears the device's
    bool direct_ = false;
    QSaveFile save_;
    QFile plain_;
};

// For the operator: "The file ... could not be written: <reason>."
QString FileNotWritten(const QString& file, const QString& reason);

// Writes `bytes` as the whole of `file`; false with the system's `*reason` when it cannot.
bool WriteWholeFile(const QString& file, const QByteArray& bytes, QString* reason);

} // namespace rt
