/*
 * Reads text line by line through a stream that is attached only when the file opens.
 */
#include "runtime/ui/textfile.h"

namespace rt {

TextFile::TextFile(const QString& path) : file_(path) {
    if (file_.open(QIODevice::ReadOnly | QIODevice::Text))
        in_.setDevice(&file_);
}

int TextFile::readLine(QString& line) {
    if (!file_.isOpen())
        return -1;
    if (in_.atEnd())
        return EndOfFile;
    line = in_.readLine();
    // An empty line gives 0, so only a negative result ends the reading.
    return int(line.size());
}

} // namespace rt
