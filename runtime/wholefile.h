#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace rt {

// A file device whose writes keep the system's reason for the first one that fails, taken
// at the failing write itself: Qt's own text says "Unknown error" for a write the system
// cut short (past the largest file allowed), and a buffered write that fails while a caller
// that ignores the result writes (QPdfWriter, as it draws the pages) is told to nobody.
template <class File> class CheckedFile : public File {
public:
    // `reason` receives the first failure's reason and keeps it.
    CheckedFile(const QString& name, QString& reason) : File(name), reason_(reason) {}

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    QString& reason_;
};
extern template class CheckedFile<QFile>;
extern template class CheckedFile<QSaveFile>;

// A file written whole or not at all: into a temporary file beside it that takes its place
// once every byte is on the disk, so that a file that stood there is never left half-written;
// straight into a file that is no plain file (a device, a pipe), which cannot be replaced.
// Every write, the flush to the disk and the close are checked, and the first failure keeps
// the system's reason, wherever it happened.
class WholeFile {
public:
    explicit WholeFile(const QString& file);
    bool open();
    QIODevice& device();
    // Puts the file in place; false when a write, the flush or the close failed.
    bool commit();
    // Leaves the file as it was.
    void cancel();
    // Whether a write, the flush or the close failed so far.
    bool failed() const { return !error_.isEmpty(); }
    // The system's reason the first failed step gave ("No space left on device").
    QString errorString() const;
    // For the operator: "The file ... could not be written: <reason>."
    QString failure() const;

private:
    void fail(const QString& reason);

    QString file_;
    QString error_; // the first failure's, kept across a cancel, which clears the device's
    bool direct_ = false;
    CheckedFile<QSaveFile> save_;
    CheckedFile<QFile> plain_;
};

// For the operator: "The file ... could not be written: <reason>."
QString FileNotWritten(const QString& file, const QString& reason);

// Writes `bytes` as the whole of `file`; false with the system's `*reason` when it cannot.
bool WriteWholeFile(const QString& file, const QByteArray& bytes, QString* reason);

// Called once at a program's start, before it writes any file: a write past the largest
// file the system allows (`ulimit -f`) then fails with "File too large" and is told like
// any other failed write, instead of ending the program (SIGXFSZ).
void FailWritesPastTheFileSizeLimit();

} // namespace rt
