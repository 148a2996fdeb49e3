#include "runtime/dw/tableexport.h"

#include "runtime/builtins.h"
#include "runtime/databasefiles.h"
#include "runtime/dw/codepage.h"
#include "runtime/dw/workbookcheck.h"
#include "runtime/wholefile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <xlsxwriter.h>

namespace rt {

namespace {

// Spreadsheets read a text file as UTF-8 only when it starts with the byte-order mark;
// without it accented names come out garbled.
QByteArray withByteOrderMark(const QString& s) {
    return QByteArrayLiteral("\xEF\xBB\xBF") + s.toUtf8();
}

// Checked where each file is opened for writing: the file chosen may have become a link
// to the database since.
bool refused(const QString& file) {
    return RefuseOpenDatabaseFile(QStringLiteral("Save As"), file);
}

QString& lastFailure() {
    static QString why;
    return why;
}

int writeAll(const QString& file, const QByteArray& bytes) {
    lastFailure().clear();
    if (refused(file))
        return 0;
    QString reason;
    if (WriteWholeFile(file, bytes, &reason))
        return 1;
    lastFailure() = FileNotWritten(file, reason);
    return -1;
}

QString oneLine(const QString& s) {
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    t.replace(u'\t', u' ');
    return t;
}

// Spreadsheets open text files and run a cell that looks like a formula, even behind
// leading blanks, control characters or a quote that their import strips: such text gets
// a leading apostrophe. Signed numbers and phone numbers ("+44 ...") are left alone.
QString inert(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() &&
           (s[i].isSpace() || s[i] == u'"' || s[i].category() == QChar::Other_Control))
        ++i;
    if (i == s.size())
        return s;
    const QChar first = s[i];
    bool formula = first == u'=' || first == u'@';
    if ((first == u'+' || first == u'-') && i + 1 < s.size()) {
        const QChar next = s[i + 1];
        formula = !next.isDigit() && next != u' ' && next != u'.';
    }
    return formula ? u'\'' + s : s;
}

// Text cells of the text formats: formula-looking text made inert, other values as written.
QString cellText(const Value& v) {
    const QString t = TableExport::text(v);
    return v.type() == Value::Type::String ? inert(t) : t;
}

// More than a block of any file system: a file this much longer than one the system cut
// short is past the point where it was cut.
constexpr qint64 kTrialMargin = 64 * 1024;

// The system's reason a file of `bytes` cannot be written in `folder`, found by writing one
// there; empty when it can be written now.
QString whyAWriteFails(const QString& folder, qint64 bytes) {
    QString reason;
    CheckedFile<QFile> trial(QDir(folder).filePath(QStringLiteral("trial")), reason);
    if (!trial.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return trial.errorString();
    const QByteArray block(kTrialMargin, ' ');
    for (qint64 left = bytes; left > 0 && reason.isEmpty(); left -= block.size())
        trial.write(block.constData(), std::min<qint64>(left, block.size()));
    trial.close();
    trial.remove();
    return reason;
}

// A workbook's parts are XML, which holds no NUL, no other control character but tab, line
// feed and carriage return, neither U+FFFE nor U+FFFF, and no half of a surrogate pair: a
// cell keeps its text without them, as spreadsheet programs keep it.
QString workbookText(const QString& s) {
    QString kept;
    kept.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            kept.append(s[i]).append(s[i + 1]);
            ++i;
        } else if ((c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') && c != 0xFFFE &&
                   c != 0xFFFF && !QChar::isSurrogate(c)) {
            kept.append(s[i]);
        }
    }
    return kept;
}

void le16(QByteArray& b, int v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void le32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

} // namespace

QString TableExport::failure() {
    return lastFailure();
}

QString TableExport::text(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Date:
        return v.toDate().toString(Qt::ISODate);
    case Value::Type::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case Value::Type::DateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

QString TableExport::heading(const QString& drawn) {
    // A word the layout breaks with a hyphen goes on in lower case on the next line.
    static const QRegularExpression broken(QStringLiteral("(\\w)-\\s+(?=\\p{Ll})"));
    QString t = drawn.simplified();
    t.replace(broken, QStringLiteral("\\1"));
    return t;
}

int TableExport::xlsx(const QString& file, bool withHeadings) const {
    lastFailure().clear();
    if (refused(file))
        return 0;
    // The library writes where it is told, over a file there, and checks no write of the
    // working files it makes each part in: the workbook and those files are made in a folder
    // of our own, and the workbook takes the file's place only once read back whole.
    QTemporaryDir aside;
    if (!aside.isValid()) {
        lastFailure() = FileNotWritten(file, aside.errorString());
        return -1;
    }
    const QString made = aside.filePath(QStringLiteral("book.xlsx"));
    const QByteArray path = QFile::encodeName(made);
    QByteArray working = QFile::encodeName(aside.path());
    lxw_workbook_options options{};
    options.tmpdir = working.data();
    lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
    if (!wb) {
        lastFailure() = FileNotWritten(file, qt_error_string(ENOMEM));
        return -1;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format* dateTimeFormat = workbook_add_format(wb);
    format_set_num_format(dateTimeFormat, "yyyy-mm-dd hh:mm:ss");
    lxw_format* timeFormat = workbook_add_format(wb);
    format_set_num_format(timeFormat, "hh:mm:ss");
    std::vector<lxw_format*> scaleFormats;
    for (int s = 0; s <= 6; ++s) {
        lxw_format* f = workbook_add_format(wb);
        QByteArray fmt = s == 0 ? QByteArray("0") : "0." + QByteArray(s, '0');
        format_set_num_format(f, fmt.constData());
        scaleFormats.push_back(f);
    }
    // What the library took, for the workbook read back to be checked against.
    WorkbookContents contents;
    QSet<QByteArray> texts;
    auto took = [&contents](lxw_error e) {
        contents.cells += e == LXW_NO_ERROR ? 1 : 0;
        return e == LXW_NO_ERROR;
    };
    auto writeText = [&](lxw_row_t r, lxw_col_t c, const QString& s) {
        const QString kept = workbookText(s);
        // The library makes no cell of an empty text.
        if (kept.isEmpty())
            return;
        const QByteArray utf8 = kept.toUtf8();
        if (took(worksheet_write_string(ws, r, c, utf8.constData(), nullptr)))
            texts.insert(utf8);
    };
    lxw_row_t r = 0;
    if (withHeadings) {
        for (int c = 0; c < headings.size(); ++c)
            writeText(r, lxw_col_t(c), headings[c]);
        ++r;
    }
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const Value& v = row[c];
            switch (v.type()) {
            case Value::Type::Null:
                break;
            case Value::Type::Long:
                took(worksheet_write_number(ws, r, lxw_col_t(c), double(v.toLong()), nullptr));
                break;
            case Value::Type::Decimal: {
                int scale = std::clamp(types[c].kind == ColumnType::Decimal ? types[c].size
                                                                            : v.toDecimal().scale(),
                                       0, 6);
                took(worksheet_write_number(ws, r, lxw_col_t(c), v.toDecimal().toDouble(),
                                            scaleFormats[size_t(scale)]));
                break;
            }
            case Value::Type::Date:
            case Value::Type::DateTime: {
                QDateTime t = v.toDateTime();
                lxw_datetime dt{t.date().year(), t.date().month(),  t.date().day(),
                                t.time().hour(), t.time().minute(), double(t.time().second())};
                took(worksheet_write_datetime(ws, r, lxw_col_t(c), &dt,
                                              v.type() == Value::Type::Date ? dateFormat
                                                                            : dateTimeFormat));
                break;
            }
            case Value::Type::Time: {
                // A time alone is a day's fraction, so that it sums and sorts.
                const QTime t = v.toTime();
                lxw_datetime dt{0, 0, 0, t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                took(worksheet_write_datetime(ws, r, lxw_col_t(c), &dt, timeFormat));
                break;
            }
            default:
                writeText(r, lxw_col_t(c), text(v));
            }
        }
        ++r;
    }
    contents.strings = texts.size();
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    // The library's own text for a file it could not make or write only says to look at errno.
    const int system = errno;
    const bool fileError = closed == LXW_ERROR_ZIP_FILE_OPERATION ||
                           closed == LXW_ERROR_CREATING_XLSX_FILE ||
                           closed == LXW_ERROR_CREATING_TMPFILE;
    if (closed != LXW_NO_ERROR) {
        lastFailure() =
            FileNotWritten(file, fileError && system ? qt_error_string(system)
                                                     : QString::fromUtf8(lxw_strerror(closed)));
        return -1;
    }
    QFile book(made);
    if (!book.open(QIODevice::ReadOnly)) {
        lastFailure() = FileNotWritten(file, book.errorString());
        return -1;
    }
    const QByteArray bytes = book.readAll();
    if (const auto broken = FirstBrokenPart(bytes, contents)) {
        // The library's part stopped where the system refused more: a file a little longer,
        // made where it was made, is refused too, and the system says why.
        QString why = whyAWriteFails(aside.path(), broken->length + kTrialMargin);
        if (why.isEmpty())
            why =
                broken->name.isEmpty()
                    ? QStringLiteral("the workbook was not made whole")
                    : QStringLiteral("the workbook's part %1 was not made whole").arg(broken->name);
        lastFailure() = FileNotWritten(file, why);
        return -1;
    }
    return writeAll(file, bytes);
}

// Lotus 1-2-3 release 2 worksheet: BOF, dimensions, one record per cell, EOF.
int TableExport::wk1(const QString& file, bool withHeadings) const {
    QByteArray b;
    auto record = [&b](int type, const QByteArray& body) {
        le16(b, type);
        le16(b, int(body.size()));
        b.append(body);
    };
    auto cellHead = [](int format, int col, int row) {
        QByteArray h;
        h.append(char(format));
        le16(h, col);
        le16(h, row);
        return h;
    };
    auto label = [&](int col, int row, const QString& s) {
        QByteArray body = cellHead(0xff, col, row);
        body.append('\'');
        body.append(CodePage::encode(oneLine(s), CodePage::Dos437).left(239));
        body.append('\0');
        record(0x0f, body);
    };
    const int ncols = int(headings.size());
    const int nrows = int(rows.size()) + (withHeadings ? 1 : 0);
    QByteArray bof;
    le16(bof, 0x0406);
    record(0x00, bof);
    QByteArray dim;
    le16(dim, 0);
    le16(dim, 0);
    le16(dim, std::max(ncols - 1, 0));
    le16(dim, std::max(nrows - 1, 0));
    record(0x06, dim);
    int r = 0;
    if (withHeadings) {
        for (int c = 0; c < ncols; ++c)
            label(c, r, headings[c]);
        ++r;
    }
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const Value& v = row[c];
            if (v.isNull())
                continue;
            if (v.isNumber()) {
                // Fixed format with the column's places; general for whole numbers.
                int scale =
                    types[c].kind == ColumnType::Decimal ? std::clamp(types[c].size, 0, 15) : -1;
                QByteArray body = cellHead(scale < 0 ? 0x71 : scale, int(c), r);
                double d = v.toDecimal().toDouble();
                QByteArray raw(8, '\0');
                QDataStream ds(&raw, QIODevice::WriteOnly);
                ds.setByteOrder(QDataStream::LittleEndian);
                ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
                ds << d;
                body.append(raw);
                record(0x0e, body);
            } else {
                label(int(c), r, text(v));
            }
        }
        ++r;
    }
    record(0x01, QByteArray());
    return writeAll(file, b);
}

// dBASE III table: header, field descriptors, fixed-width records, end mark. Text is
// Windows-1252, as the header's language byte says.
int TableExport::dbf(const QString& file) const {
    // Widest numeric field dBASE readers accept.
    constexpr int numberLimit = 20;
    constexpr char languageWindows1252 = 0x57;
    struct Field {
        QByteArray name;
        char type;
        int length;
        int places;
    };
    std::vector<Field> fields;
    QList<QByteArray> used;
    for (int c = 0; c < names.size(); ++c) {
        QByteArray name = CodePage::encode(names[c].toUpper(), CodePage::Windows1252).left(10);
        for (int n = 1; used.contains(name); ++n) {
            QByteArray suffix = QByteArray::number(n);
            name = name.left(10 - suffix.size()) + suffix;
        }
        used << name;
        const ColumnType& t = types[size_t(c)];
        switch (t.kind) {
        case ColumnType::Text:
            fields.push_back({name, 'C', std::clamp(t.size > 0 ? t.size : 254, 1, 254), 0});
            break;
        case ColumnType::Long:
        case ColumnType::Decimal: {
            // As wide as the column's usual width or its widest value; a value wider than the
            // format allows fails the save rather than being cut.
            const int places = t.kind == ColumnType::Decimal ? std::clamp(t.size, 0, 15) : 0;
            int length = 18;
            for (const auto& row : rows) {
                const Value& v = size_t(c) < row.size() ? row[size_t(c)] : Value();
                if (!v.isNull())
                    length = std::max(length, int(v.toDecimal().toString(places).size()));
            }
            if (length > numberLimit)
                return -1;
            fields.push_back({name, 'N', length, places});
            break;
        }
        case ColumnType::Date:
            fields.push_back({name, 'D', 8, 0});
            break;
        case ColumnType::Time:
            fields.push_back({name, 'C', 8, 0});
            break;
        case ColumnType::DateTime:
            fields.push_back({name, 'C', 19, 0});
            break;
        }
    }
    int recordLength = 1;
    for (const Field& f : fields)
        recordLength += f.length;
    const QDate today = rt::today();
    QByteArray b;
    b.append(char(0x03));
    b.append(char(today.year() - 1900));
    b.append(char(today.month()));
    b.append(char(today.day()));
    le32(b, quint32(rows.size()));
    le16(b, 32 + 32 * int(fields.size()) + 1);
    le16(b, recordLength);
    b.append(QByteArray(17, '\0'));
    b.append(languageWindows1252); // offset 29
    b.append(QByteArray(2, '\0'));
    for (const Field& f : fields) {
        QByteArray d = f.name.leftJustified(11, '\0', true);
        d.append(f.type);
        d.append(QByteArray(4, '\0'));
        d.append(char(f.length));
        d.append(char(f.places));
        d.append(QByteArray(14, '\0'));
        b.append(d);
    }
    b.append(char(0x0d));
    for (const auto& row : rows) {
        b.append(' ');
        for (size_t c = 0; c < fields.size(); ++c) {
            const Field& f = fields[c];
            const Value& v = c < row.size() ? row[c] : Value();
            QByteArray cell;
            if (v.isNull())
                cell = QByteArray(f.length, ' ');
            else if (f.type == 'N')
                cell =
                    v.toDecimal().toString(f.places).toLatin1().rightJustified(f.length, ' ', true);
            else if (f.type == 'D')
                cell = v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
            else
                cell = CodePage::encode(oneLine(text(v)), CodePage::Windows1252)
                           .leftJustified(f.length, ' ', true);
            b.append(cell);
        }
    }
    b.append(char(0x1a));
    return writeAll(file, b);
}

int TableExport::html(const QString& file, bool withHeadings) const {
    QString s = QStringLiteral("<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n"
                               "<body>\n<table border=\"1\">\n");
    if (withHeadings) {
        s += QStringLiteral("<tr>");
        for (const QString& h : headings)
            s += QStringLiteral("<th>") + inert(h).toHtmlEscaped() + QStringLiteral("</th>");
        s += QStringLiteral("</tr>\n");
    }
    for (const auto& row : rows) {
        s += QStringLiteral("<tr>");
        for (const Value& v : row)
            s += QStringLiteral("<td>") + cellText(v).toHtmlEscaped() + QStringLiteral("</td>");
        s += QStringLiteral("</tr>\n");
    }
    s += QStringLiteral("</table>\n</body>\n</html>\n");
    return writeAll(file, s.toUtf8());
}

int TableExport::tabText(const QString& file, bool withHeadings) const {
    QStringList lines;
    if (withHeadings) {
        QStringList cells;
        for (const QString& h : headings)
            cells << oneLine(inert(h));
        lines << cells.join(u'\t');
    }
    for (const auto& row : rows) {
        QStringList cells;
        for (const Value& v : row)
            cells << oneLine(cellText(v));
        lines << cells.join(u'\t');
    }
    QString s = lines.join(QStringLiteral("\r\n"));
    if (!lines.isEmpty())
        s += QStringLiteral("\r\n");
    return writeAll(file, withByteOrderMark(s));
}

int TableExport::csv(const QString& file, bool withHeadings) const {
    auto field = [](const QString& s) {
        if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r'))
            return s;
        QString q = s;
        q.replace(u'"', QStringLiteral("\"\""));
        return u'"' + q + u'"';
    };
    QString s;
    if (withHeadings) {
        QStringList cells;
        for (const QString& h : headings)
            cells << field(inert(h));
        s += cells.join(u',') + QStringLiteral("\r\n");
    }
    for (const auto& row : rows) {
        QStringList cells;
        for (const Value& v : row)
            cells << field(cellText(v));
        s += cells.join(u',') + QStringLiteral("\r\n");
    }
    return writeAll(file, withByteOrderMark(s));
}

} // namespace rt
