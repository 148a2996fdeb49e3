#include "runtime/wholefile.h"

#include <QFileInfo>
#include <cerrno>
#include <csignal>

namespace rt {

template <class File> qint64 CheckedFile<File>::writeData(const char* data, qint64 len) {
    errno = 0;
    const qint64 written = File::writeData(data, len);
    // errno is still the failing write's: nothing between it and here calls the system.
    if (written != len && reason_.isEmpty())
        reason_ = errno ? qt_error_string(errno) : File::errorString();
    return written;
}

template class CheckedFile<QFile>;
template class CheckedFile<QSaveFile>;

WholeFile::WholeFile(const QString& file)
    : file_(file), direct_(QFileInfo::exists(file) && !QFileInfo(file).isFile()),
      save_(file, error_), plain_(file, error_) {}

bool WholeFile::open() {
    if (direct_)
        return plain_.open(QIODevice::WriteOnly);
    if (!save_.open(QIODevice::WriteOnly))
        return false;
    // The new file takes the old one's place: an owner-only file stays owner-only.
    if (QFileInfo::exists(file_))
        save_.setPermissions(QFile::permissions(file_));
    return true;
}

QIODevice& WholeFile::device() {
    return direct_ ? static_cast<QIODevice&>(plain_) : static_cast<QIODevice&>(save_);
}

void WholeFile::fail(const QString& reason) {
    if (error_.isEmpty())
        error_ = reason;
}

bool WholeFile::commit() {
    // Buffered bytes the disk refuses are told at the flush: a save file's commit would put
    // the half it took in place, and a plain file's close reports nothing.
    if (!device().isOpen())
        return false;
    errno = 0;
    if (!(direct_ ? plain_.flush() : save_.flush()))
        // The system's word for it: a save file's own text may say no more than "Unknown error".
        fail(errno ? qt_error_string(errno) : errorString());
    // A write that failed earlier, while the file was being written, fails it too.
    if (failed()) {
        cancel();
        return false;
    }
    if (!direct_) {
        if (save_.commit())
            return true;
        fail(save_.errorString());
        return false;
    }
    plain_.close();
    if (plain_.error() == QFileDevice::NoError)
        return true;
    fail(plain_.errorString());
    return false;
}

void WholeFile::cancel() {
    if (direct_)
        plain_.close();
    else
        save_.cancelWriting();
}

QString WholeFile::errorString() const {
    if (!error_.isEmpty())
        return error_;
    return direct_ ? plain_.errorString() : save_.errorString();
}

QString WholeFile::failure() const {
    return FileNotWritten(file_, errorString());
}

QString FileNotWritten(const QString& file, const QString& reason) {
    return QStringLiteral("The file %1 could not be written: %2.").arg(file, reason);
}

bool WriteWholeFile(const QString& file, const QByteArray& bytes, QString* reason) {
    WholeFile out(file);
    if (out.open() && out.device().write(bytes) == bytes.size() && out.commit())
        return true;
    if (reason)
        *reason = out.errorString();
    out.cancel();
    return false;
}

void FailWritesPastTheFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace rt
