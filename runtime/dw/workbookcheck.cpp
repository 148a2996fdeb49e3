#include "runtime/dw/workbookcheck.h"

#include <QXmlStreamReader>
#include <vector>
#include <zlib.h>

namespace rt {

namespace {

constexpr quint32 kEndRecord = 0x06054b50;
constexpr quint32 kDirectoryRecord = 0x02014b50;
constexpr quint32 kLocalRecord = 0x04034b50;
constexpr int kStored = 0;
constexpr int kDeflated = 8;

quint32 le(const QByteArray& b, qint64 at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

struct Entry {
    QString name;
    int method = 0;
    quint32 crc = 0;
    qint64 packed = 0;
    qint64 length = 0;
    qint64 local = 0;
};

// The archive's directory, from its end record; nothing when it is not there whole.
std::optional<std::vector<Entry>> directory(const QByteArray& zip) {
    // The end record is the last thing but a comment of up to 64 KiB.
    constexpr qint64 endSize = 22;
    const qint64 earliest = std::max<qint64>(0, zip.size() - endSize - 0xffff);
    qint64 end = zip.size() - endSize;
    while (end >= earliest && le(zip, end, 4) != kEndRecord)
        --end;
    if (end < earliest)
        return std::nullopt;
    const int count = int(le(zip, end + 10, 2));
    qint64 at = le(zip, end + 16, 4);
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || le(zip, at, 4) != kDirectoryRecord)
            return std::nullopt;
        Entry e;
        e.method = int(le(zip, at + 10, 2));
        e.crc = le(zip, at + 16, 4);
        e.packed = le(zip, at + 20, 4);
        e.length = le(zip, at + 24, 4);
        const qint64 name = le(zip, at + 28, 2);
        e.local = le(zip, at + 42, 4);
        if (at + 46 + name > zip.size())
            return std::nullopt;
        e.name = QString::fromUtf8(zip.mid(at + 46, name));
        entries.push_back(e);
        at += 46 + name + le(zip, at + 30, 2) + le(zip, at + 32, 2);
    }
    return entries;
}

// Whether the entry unpacks to its recorded length and checksum as XML whose root element
// ends; its `element` start tags are counted into `counted`. The XML is read as it unpacks,
// so that a large worksheet is never held whole.
bool wholePart(const QByteArray& zip, const Entry& e, const QString& element, qint64& counted) {
    if (e.local + 30 > zip.size() || le(zip, e.local, 4) != kLocalRecord)
        return false;
    const qint64 data = e.local + 30 + le(zip, e.local + 26, 2) + le(zip, e.local + 28, 2);
    if ((e.method != kStored && e.method != kDeflated) || data + e.packed > zip.size())
        return false;
    QXmlStreamReader xml;
    int depth = 0;
    bool rootEnded = false;
    uLong crc = crc32(0, nullptr, 0);
    qint64 length = 0;
    auto read = [&](const char* bytes, qint64 size) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), uInt(size));
        length += size;
        xml.addData(QByteArray::fromRawData(bytes, size));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                ++depth;
                if (xml.name() == element)
                    ++counted;
            } else if (xml.isEndElement() && --depth == 0) {
                rootEnded = true;
            }
        }
        // Running out of bytes is told as an early end; whether it is one is seen at the last.
        return !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    };
    const char* packed = zip.constData() + data;
    bool wellFormed = true;
    if (e.method == kStored) {
        wellFormed = read(packed, e.packed);
    } else {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return false;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
        z.avail_in = uInt(e.packed);
        char out[64 * 1024];
        int status = Z_OK;
        while (status == Z_OK && wellFormed) {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            status = inflate(&z, Z_NO_FLUSH);
            const qint64 made = qint64(sizeof out) - z.avail_out;
            if ((status == Z_OK || status == Z_STREAM_END) && made > 0)
                wellFormed = read(out, made);
            if (status == Z_OK && made == 0)
                status = Z_BUF_ERROR; // no progress: the packed bytes stop short
        }
        inflateEnd(&z);
        if (status != Z_STREAM_END)
            return false;
    }
    return wellFormed && rootEnded && length == e.length && crc == e.crc;
}

} // namespace

std::optional<BrokenPart> FirstBrokenPart(const QByteArray& zip, const WorkbookContents& contents) {
    const auto entries = directory(zip);
    if (!entries)
        return BrokenPart{QString(), zip.size()};
    // The parts that hold what was written, with the element each thing written is.
    struct Holder {
        QString name;
        QString element;
        qint64 expected;
        qint64 counted = 0;
        qint64 length = 0;
    };
    Holder holders[] = {
        {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("c"), contents.cells},
        {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("si"), contents.strings}};
    for (const Entry& e : *entries) {
        Holder* holder = nullptr;
        for (Holder& h : holders)
            if (h.name == e.name)
                holder = &h;
        qint64 uncounted = 0;
        if (!wholePart(zip, e, holder ? holder->element : QString(),
                       holder ? holder->counted : uncounted))
            return BrokenPart{e.name, e.length};
        if (holder)
            holder->length = e.length;
    }
    for (const Holder& h : holders)
        if (h.counted != h.expected)
            return BrokenPart{h.name, h.length};
    return std::nullopt;
}

} // namespace rt
