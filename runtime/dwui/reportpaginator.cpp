/*
 * Lays the rows of a report out as pages of positioned draw items. flow turns the layout into a
 * list of slots, each a band for one row or an empty gap, and works in the nested reports of a
 * composite by recursion. paginate first shares the slots out to pages by height and only then
 * draws them, because expressions may ask for the page count. draw turns one band into items, and
 * slideLeft closes up its texts at the end. Slots point into the input's layouts, which must stay
 * unchanged meanwhile.
 */
#include "runtime/dwui/reportpaginator.h"

#include "runtime/dwui/displayformat.h"
#include "runtime/dwui/reportpainter.h"
#include "runtime/ui/fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// The rows of a report, seen from one page of the printed document.
class PageHost : public ExpressionHost {
public:
    // Only the two page numbers are answered here; values, group ranges and the edit text come
    // from the wrapped rows, which are held by reference.
    PageHost(const ExpressionHost& rows, long page, long pageCount)
        : rows_(rows), page_(page), pageCount_(pageCount) {}
    bool value(const QString& name, long row, Value* out) const override {
        return rows_.value(name, row, out);
    }
    long rowCount() const override { return rows_.rowCount(); }
    long currentRow() const override { return rows_.currentRow(); }
    std::pair<long, long> groupRange(int level, long row) const override {
        return rows_.groupRange(level, row);
    }
    long page() const override { return page_; }
    long pageCount() const override { return pageCount_; }
    QString editText() const override { return rows_.editText(); }

private:
    const ExpressionHost& rows_;
    long page_, pageCount_;
};

// Takes the place of missing rows, so that the code can hold a reference without testing for null
// each time.
class NoRows : public ExpressionHost {
public:
    bool value(const QString&, long, Value*) const override { return false; }
};
const NoRows noRows;

// A visible attribute's value: 0, "0", false hide; anything else (or nothing) shows.
bool isShown(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return true;
    case Value::Type::Boolean:
        return v.toBool();
    case Value::Type::String:
        return v.toString().trimmed() != QLatin1String("0");
    default:
        return v.toLong() != 0;
    }
}
} // namespace

ReportPaginator::ReportPaginator(const ReportInput& input) : input_(input) {}

void ReportPaginator::setDevice(const QPaintDevice* device, int zoom) {
    device_ = device;
    zoom_ = device ? zoom : 100;
}

const Expression& ReportPaginator::expression(const QString& text) {
    auto it = expressions_.find(text);
    if (it == expressions_.end())
        it = expressions_.emplace(text, Expression::parse(text)).first;
    return it->second;
}

// The text before a tab is the default, used when the expression after the tab gives null: "0", a
// tab and "if(qty > 5, 255, 0)" falls back to "0". Without a tab the whole text is the value.
Value ReportPaginator::attribute(const QString& stored, const ExpressionHost& host, long row) {
    const qsizetype tab = stored.indexOf('\t');
    if (tab < 0)
        return Value(stored.trimmed());
    const Value v = expression(stored.mid(tab + 1)).evaluate(host, row);
    return v.isNull() ? Value(stored.left(tab).trimmed()) : v;
}

// Level 0 is the outermost group. The levels outside the asked one are compared as well, so a
// change of country also starts a new city group when the city's name stays the same.
bool ReportPaginator::groupChanged(const ReportInput& in, size_t level, long row) const {
    if (row <= 1)
        return true;
    const ExpressionHost& rows = in.rows ? *in.rows : noRows;
    for (size_t l = 0; l <= level && l < in.layout->groups.size(); ++l)
        for (const QString& col : in.layout->groups[l].by) {
            Value a, b;
            rows.value(col, row - 1, &a);
            rows.value(col, row, &b);
            if (!(a == b))
                return true;
        }
    return false;
}

std::vector<ReportPaginator::Slot> ReportPaginator::flow() {
    std::vector<Slot> out;
    if (input_.layout)
        flow(input_, 0, false, out);
    return out;
}

// Adds the slots of one report, shifted right by x. The header and footer of a nested report
// become slots here; those of the outermost report are drawn by paginate on each page.
void ReportPaginator::flow(const ReportInput& in, int x, bool nested, std::vector<Slot>& out) {
    const ReportLayout& l = *in.layout;
    const ExpressionHost& rows = in.rows ? *in.rows : noRows;
    if (l.style == ReportLayout::Style::Composite) {
        std::vector<const ReportObject*> parts;
        for (const auto& o : l.detail.objects)
            if (o.kind == ReportObject::Kind::Report)
                parts.push_back(&o);
        std::stable_sort(parts.begin(), parts.end(),
                         [](const ReportObject* a, const ReportObject* b) { return a->y < b->y; });
        int bottom = 0, delta = 0; // delta: growth of the parts above, less hidden ones
        for (const ReportObject* o : parts) {
            const auto it = in.nested.find(o->name);
            if (it == in.nested.end() || !it->second.layout)
                continue;
            // Evaluated on the plain rows at row 1, as the page numbers are not known yet.
            if (!o->visible.isEmpty() && !isShown(attribute(o->visible, rows, 1))) {
                delta -= o->height; // the parts below move up
                continue;
            }
            // A first part at 0, designed 100 high, that grows to 250 leaves bottom at 250 and
            // delta at 150; a second part designed at 120 then starts at 270, after a gap of 20.
            const int y = o->y + delta;
            if (y > bottom)
                out.push_back({nullptr, ReportPage::Detail, &in, 0, x, y - bottom});
            const size_t before = out.size();
            flow(it->second, x + o->x, true, out);
            int grown = 0;
            for (size_t i = before; i < out.size(); ++i)
                grown += out[i].height;
            // A part shorter than designed is filled up with a gap, so that the parts below keep
            // their place.
            if (grown < o->height)
                out.push_back({nullptr, ReportPage::Detail, &in, 0, x, o->height - grown});
            bottom = std::max(bottom, y) + std::max(grown, o->height);
            delta += std::max(grown, o->height) - o->height;
        }
        return;
    }
    const long n = rows.rowCount();
    if (nested && l.header.height > 0)
        out.push_back({&l.header, ReportPage::Header, &in, n > 0 ? 1 : 0, x, l.header.height});
    for (long r = 1; r <= n; ++r) {
        // Headers open from the outermost group inwards. The first row opens each group, but
        // newPage takes effect only from row 2 on.
        for (size_t g = 0; g < l.groups.size(); ++g)
            if (groupChanged(in, g, r))
                out.push_back({&l.groups[g].header, ReportPage::GroupHeader, &in, r, x,
                               l.groups[g].header.height, l.groups[g].newPage && r > 1});
        out.push_back({&l.detail, ReportPage::Detail, &in, r, x, l.detail.height});
        // Trailers close from the innermost group outwards. The last row is tested first, so
        // groupChanged is not asked about row n + 1.
        for (size_t g = l.groups.size(); g-- > 0;)
            if (r == n || groupChanged(in, g, r + 1))
                out.push_back({&l.groups[g].trailer, ReportPage::GroupTrailer, &in, r, x,
                               l.groups[g].trailer.height});
    }
    if (l.summary.height > 0)
        out.push_back({&l.summary, ReportPage::Summary, &in, n, x, l.summary.height});
    if (nested && l.footer.height > 0)
        out.push_back({&l.footer, ReportPage::Footer, &in, n, x, l.footer.height});
}

// A pageHeight of 0 or less gives one page as long as its content, without the outermost report's
// header and footer. The input must have a layout.
ReportDocument ReportPaginator::paginate(int pageWidth, int pageHeight) {
    ReportDocument doc;
    doc.pageWidth = pageWidth;
    const ReportLayout& l = *input_.layout;
    const bool paged = pageHeight > 0;
    const std::vector<Slot> placed = flow();

    // Pass 1: placed to pages.
    const int top = paged ? l.header.height : 0;
    const int body = paged ? std::max(1, pageHeight - l.header.height - l.footer.height) : 0;
    std::vector<std::vector<std::pair<Slot, int>>> pages(1);
    int used = 0;
    for (const Slot& s : placed) {
        // With a page of 1000, a header of 100 and a footer of 50 the body is 850: after 800 used,
        // a slot of 60 starts a new page. Slots are not split; the test for used > 0 keeps one
        // taller than the body from leaving an empty page before it.
        if (paged && used > 0 && (s.newPage || used + s.height > body)) {
            pages.emplace_back();
            used = 0;
            // A nested report that goes on over the page break shows its headings again.
            const ReportLayout* nested = s.input != &input_ && s.input ? s.input->layout : nullptr;
            if (nested && nested->header.height > 0 && s.kind != ReportPage::Header &&
                nested->style != ReportLayout::Style::Composite) {
                // The row is at least 1, as the summary of a report without rows carries row 0.
                const Slot head{&nested->header,
                                ReportPage::Header,
                                s.input,
                                std::max<long>(1, s.row),
                                s.x,
                                nested->header.height};
                pages.back().emplace_back(head, top);
                used = head.height;
            }
        }
        pages.back().emplace_back(s, top + used);
        used += s.height;
    }
    doc.pageHeight = paged ? pageHeight : top + used;

    // Pass 2: items, with the page numbers known.
    const long count = long(pages.size());
    const ExpressionHost& rows = input_.rows ? *input_.rows : noRows;
    long lastRow = rows.rowCount() > 0 ? 1 : 0;
    for (long p = 0; p < count; ++p) {
        ReportPage page;
        restartSuppression();
        for (const auto& [s, y] : pages[p])
            if (s.input == &input_ && s.kind == ReportPage::Detail && s.row > 0) {
                if (page.firstRow == 0)
                    page.firstRow = s.row;
                page.lastRow = s.row;
            }
        // The header is evaluated at the page's first detail row and the footer at its last. A
        // page without detail rows of the outermost report, such as one with only a summary, uses
        // the last row of the pages before.
        const long headerRow = page.firstRow > 0 ? page.firstRow : lastRow;
        if (paged && l.header.height > 0)
            draw(l.header, ReportPage::Header, input_, headerRow, 0, 0, page, p + 1, count);
        // A slot without a band is a gap: its rectangle is recorded, but nothing is drawn.
        for (const auto& [s, y] : pages[p])
            if (s.band)
                draw(*s.band, s.kind, *s.input, s.row, s.x, y, page, p + 1, count);
            else
                page.bands.push_back({s.kind, y, s.height, 0});
        if (page.lastRow > 0)
            lastRow = page.lastRow;
        if (paged && l.footer.height > 0)
            draw(l.footer, ReportPage::Footer, input_, lastRow, 0, pageHeight - l.footer.height,
                 page, p + 1, count);
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

// Expressions are evaluated at row whatever the band, but rectangles and items keep it only for
// detail bands and hold 0 otherwise.
void ReportPaginator::draw(const ReportBand& band, int kind, const ReportInput& in, long row, int x,
                           int top, ReportPage& page, long pageNo, long pageCount) {
    page.bands.push_back({kind, top, band.height, kind == ReportPage::Detail ? row : 0});
    const PageHost host(in.rows ? *in.rows : noRows, pageNo, pageCount);
    const size_t first = page.items.size();
    std::vector<std::pair<size_t, int>> sliding; // item, designed x
    // Suppressed values, by their place in the suppress list: one blanks only when every
    // value before it in the list repeats too, so a new item's batch 1 shows under batch
    // 1 of the item before. Columns of one place do not depend on each other.
    struct Repeat {
        int rank;
        size_t item;
        bool repeated;
    };
    std::vector<Repeat> repeats;
    for (const ReportObject& o : band.objects) {
        if (o.kind == ReportObject::Kind::Report)
            continue;
        if (!o.visible.isEmpty() && !isShown(attribute(o.visible, host, row)))
            continue;
        DrawItem item;
        item.name = o.name;
        item.row = kind == ReportPage::Detail ? row : 0;
        item.band = kind;
        item.rect = QRect(x + o.x, top + o.y, o.width, o.height);
        item.border = o.border;
        item.align = o.align;
        item.penWidth = o.penWidth;
        item.colour = DisplayFormat::storedColour(attribute(o.colour, host, row).toLong());
        item.background = DisplayFormat::storedColour(attribute(o.background, host, row).toLong());
        item.font = makeFont(o.fontFace);
        item.font.setPointSize(std::max(1, std::abs(o.fontSize)));
        item.font.setBold(o.bold);
        item.font.setItalic(o.italic);
        item.font.setUnderline(o.underline);
        switch (o.kind) {
        case ReportObject::Kind::Line:
            item.kind = DrawItem::Kind::Line;
            item.rect = QRect(QPoint(x + o.x, top + o.y), QPoint(x + o.x2, top + o.y2));
            break;
        case ReportObject::Kind::Rectangle:
            item.kind = DrawItem::Kind::Rectangle;
            break;
        case ReportObject::Kind::Text:
            item.text = o.text;
            break;
        case ReportObject::Kind::Column:
        case ReportObject::Kind::Compute: {
            Value v;
            const QString column = o.text.isEmpty() ? o.name : o.text;
            // A text from display replaces the formatted value, while a colour set by the format
            // still follows the value and goes over the stored colour.
            std::optional<QString> shown;
            if (o.kind == ReportObject::Kind::Column) {
                host.value(column, row, &v);
                if (in.display)
                    shown = in.display(column, v);
            } else
                v = expression(o.text).evaluate(host, row);
            item.text = shown ? *shown : DisplayFormat::text(v, o.format);
            if (const auto c = DisplayFormat::colour(v, o.format))
                item.colour = *c;
            if (o.suppress && kind == ReportPage::Detail) {
                // Keyed by input as well as name, so that columns of the same name in two nested
                // reports are not compared with each other.
                const auto key = std::make_pair(&in, o.name);
                const auto it = lastShown_.find(key);
                const bool repeated = it != lastShown_.end() && it->second == item.text;
                // Kept before any blanking, so that a third equal row is compared with the text
                // and not with a blank.
                lastShown_[key] = item.text;
                repeats.push_back({o.suppress, page.items.size(), repeated});
            }
            break;
        }
        case ReportObject::Kind::Report:
            break;
        }
        if (o.slideLeft)
            sliding.emplace_back(page.items.size(), item.rect.x());
        page.items.push_back(std::move(item));
    }
    for (const Repeat& r : repeats)
        if (std::all_of(repeats.begin(), repeats.end(),
                        [&r](const Repeat& e) { return e.rank >= r.rank || e.repeated; }) &&
            r.repeated)
            page.items[r.item].text.clear();
    // Comes after the blanking, as an emptied text no longer takes up room.
    slideLeft(page, first, sliding);
}

// Measures the text at the zoomed font size, then turns the width back into layout units, rounded
// up so that a fraction does not eat into the gap.
int ReportPaginator::drawnWidth(const DrawItem& item) const {
    QFont f = item.font;
    f.setPointSizeF(item.font.pointSizeF() * zoom_ / 100.0);
    const QFontMetricsF metrics(f, device_);
    const double dpi = device_ ? device_->logicalDpiX() : metrics.fontDpi();
    const ReportPainter painter(dpi, dpi, zoom_);
    return int(std::ceil(painter.toUnitsX(metrics.horizontalAdvance(item.text))));
}

// An object that slides left follows the end of the text before it on its line, measured
// on the device that draws both: a printer's text is a little wider than the screen's.
void ReportPaginator::slideLeft(ReportPage& page, size_t first,
                                const std::vector<std::pair<size_t, int>>& sliding) const {
    constexpr int Gap = 16;
    // Items moved earlier in this loop are measured where they now stand, so a chain closes up
    // when its objects come left to right in the band.
    for (const auto& [index, designedX] : sliding) {
        DrawItem& moving = page.items[index];
        int left = -1;
        for (size_t i = first; i < page.items.size(); ++i) {
            const DrawItem& other = page.items[i];
            if (i == index || other.kind != DrawItem::Kind::Text || other.rect.x() >= designedX ||
                other.rect.bottom() < moving.rect.top() || other.rect.top() > moving.rect.bottom())
                continue;
            const int end = other.align == ReportObject::Left
                                ? other.rect.x() + drawnWidth(other) + Gap
                                : other.rect.right() + Gap;
            // The furthest end decides: a left-aligned text at 100 drawn 230 wide ends at 346 with
            // the gap, and an object designed at 600 moves there. An empty text counts only by its
            // x, so the object may take its place.
            left = std::max(left, other.text.isEmpty() ? other.rect.x() : end);
        }
        // Moves only to the left: a long text before the object does not push it right.
        if (left >= 0 && left < moving.rect.x())
            moving.rect.moveLeft(left);
    }
}

} // namespace rt
