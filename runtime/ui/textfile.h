#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

namespace rt {

// A text file read line by line, without locking it against other programs.
class TextFile {
public:
    explicit TextFile(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // Reads the next line into `line`: the number of characters read, -100 at the end
    // of the file, -1 when the file could not be opened (`line` is then unchanged).
    int readLine(QString& line);
    void close() { file_.close(); }

    static constexpr int EndOfFile = -100;

private:
    QFile file_;
    QTextStream in_;
};

} // namespace rt
