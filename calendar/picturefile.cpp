#include "calendar/picturefile.h"

#include "calendar/util/messages.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <QtEndian>
#include <cstdlib>

namespace {

// A .bmp whose header promises more pixel data than the file holds. Qt's reader would
// give such a file back with the missing rows made up; here it is no picture.
bool BmpCutShort(QFile& file) {
    const QByteArray h = file.peek(34);
    if (!h.startsWith("BM"))
        return false; // another format: the reader alone decides
    const qint64 size = file.size();
    if (h.size() < 26)
        return true;
    const char* b = h.constData();
    const qint64 offset = qFromLittleEndian<quint32>(b + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(b + 14);
    qint64 width = 0, height = 0, bits = 0;
    quint32 compression = 0;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(b + 18);
        height = qFromLittleEndian<quint16>(b + 20);
        bits = qFromLittleEndian<quint16>(b + 24);
    } else {
        if (h.size() < 34)
            return true;
        width = std::abs(qint64(qFromLittleEndian<qint32>(b + 18)));
        height = std::abs(qint64(qFromLittleEndian<qint32>(b + 22)));
        bits = qFromLittleEndian<quint16>(b + 28);
        compression = qFromLittleEndian<quint32>(b + 30);
    }
    if (offset > size)
        return true;
    if (compression != 0 && compression != 3)
        return false; // run-length data: the reader stops at the file's end itself
    const qint64 stride = (width * bits + 31) / 32 * 4;
    return height > 0 && stride > 0 && stride > (size - offset) / height;
}

} // namespace

int ReadPictureFile(QWidget* owner, const QString& path, QImage* image) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return ShowStringMessage(owner, 1000, 60027, {path, int(file.error())});
    if (BmpCutShort(file))
        return ShowStringMessage(owner, 1000, 60033, {path, int(QImageReader::InvalidDataError)});
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QImage read;
    if (!reader.read(&read) || read.isNull())
        return ShowStringMessage(owner, 1000, 60033, {path, int(reader.error())});
    *image = std::move(read);
    return 1;
}

int DrawBitmapFile(QWidget* owner, QPainter& p, const QString& path, const QRect& box) {
    QImage image;
    if (!ReadPictureFile(owner, path, &image))
        return 0;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRectF(box.left(), box.top(), box.width(), box.height()), image,
                QRectF(image.rect()));
    p.restore();
    return 1;
}
