#include "runtime/dwui/datawindow.h"

#include "runtime/dw/dataobjects.h"
#include "runtime/dwui/dataobjectlayout.h"
#include "runtime/dwui/datawindoweditor.h"
#include "runtime/dwui/editmask.h"
#include "runtime/dwui/graphview.h"
#include "runtime/dwui/reportpaginator.h"
#include "runtime/dwui/reportpainter.h"
#include "runtime/dwui/reportprinter.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/controlhost.h"
#include "runtime/ui/printersettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>

namespace rt {

// One look at the store: its layout, the bands of every row one after the other
// (slot i's top in layout units below the header) and what the renderer needs to draw
// them.
struct DataWindow::Screen {
    ReportLayout layout;
    std::map<QString, ReportLayout> nestedLayouts;
    ReportInput input;
    std::unique_ptr<ReportPaginator> paginator;
    int total = 0;
    int zoom = 100;

    // A list without groups or nested reports is one detail band a row, then the
    // summary: its bands are worked out when asked for, not laid out row by row, so a
    // change to a long list costs nothing until it is drawn.
    bool regular = false;
    long rows = 0;
    // Laid out: every slot, and their tops with the total after the last.
    std::vector<ReportPaginator::Slot> placed;
    std::vector<int> tops;

    size_t count() const {
        return regular ? size_t(rows) + (layout.summary.height > 0 ? 1 : 0) : placed.size();
    }
    ReportPaginator::Slot slot(size_t i) const {
        if (!regular)
            return placed[i];
        if (long(i) < rows)
            return {&layout.detail,      ReportPage::Detail, &paginator->input(), long(i) + 1, 0,
                    layout.detail.height};
        return {&layout.summary,      ReportPage::Summary, &paginator->input(), rows, 0,
                layout.summary.height};
    }
    int top(size_t i) const { return regular ? int(i) * layout.detail.height : tops[i]; }
    // The first slot that reaches below y.
    size_t firstBelow(int y) const {
        if (regular) {
            const int h = layout.detail.height;
            const size_t i = h > 0 && y >= 0 ? size_t(y / h) : 0;
            return std::min(i, count());
        }
        return size_t(std::upper_bound(tops.begin() + 1, tops.end(), y) - tops.begin()) - 1;
    }
    // The slot of a row's detail band, count() when it has none.
    size_t detailOf(long row) const {
        if (regular)
            return row >= 1 && row <= rows ? size_t(row - 1) : count();
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i].input == &paginator->input() && placed[i].kind == ReportPage::Detail &&
                placed[i].row == row)
                return i;
        return count();
    }
};

DataWindow::DataWindow(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {
// A nested report of a composite: its changes change the composite's screen.
class NestedStore : public DataStore {
public:
    explicit NestedStore(std::function<void()> forget) : forget_(std::move(forget)) {}

protected:
    void changed() override { forget_(); }

private:
    std::function<void()> forget_;
};
} // namespace

void DataWindow::changed() {
    forgetScreen();
    // Scripts change the store directly, often many items in a row: redraw once, when
    // control returns to the event loop.
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, &DataWindow::refreshNow);
}

void DataWindow::refreshNow() {
    // Done already when a key came first.
    if (!refreshPending_)
        return;
    refreshPending_ = false;
    refresh();
}

DataWindow::~DataWindow() {
    // A cell that has the keyboard, hidden as its editor goes, would pass the keyboard on,
    // Tab's way, to this DataWindow while it is being destroyed.
    if (editor_ && editor_->widget())
        editor_->widget()->clearFocus();
    editor_.reset();
}

void DataWindow::refresh() {
    // A refresh comes once a change is complete: what was laid out during it is stale.
    forgetScreen();
    if (!isVisible() || !redraw_)
        return;
    updateScrollBar();
    viewport()->update();
    syncEditor();
}

int DataWindow::setDataObject(const QString& name) {
    editor_.reset();
    const int rc = DataStore::setDataObject(name);
    prepareNested();
    return rc;
}

int DataWindow::setDataObject(const DataObjectDef& def) {
    editor_.reset();
    const int rc = DataStore::setDataObject(def);
    prepareNested();
    return rc;
}

// A composite's nested reports get stores of their own, bound to the same transaction.
void DataWindow::prepareNested() {
    forgetScreen();
    nested_.clear();
    for (const ReportDef& r : definition().reports) {
        auto store = std::make_unique<NestedStore>([this] { forgetScreen(); });
        store->setDataObject(r.dataObject);
        if (transobject())
            store->settransobject(*transobject());
        nested_[r.name.toLower()] = std::move(store);
    }
    delete graph_;
    graph_ = nullptr;
    if (definition().style == Presentation::Graph) {
        graph_ = new GraphView(viewport());
        graph_->show();
    }
    updateGraph();
    verticalScrollBar()->setValue(0);
    refresh();
}

void DataWindow::updateGraph() {
    if (!graph_)
        return;
    const auto& p = definition().props;
    graph_->setAxisTitles(p.value(QStringLiteral("graph.category.label")),
                          p.value(QStringLiteral("graph.values.label")));
    graph_->setPoints(GraphView::points(*this, p.value(QStringLiteral("graph.category")),
                                        p.value(QStringLiteral("graph.values"))));
    const int top = int(painter().toPixelsY(DataObjectLayout::build(definition()).header.height));
    graph_->setGeometry(0, top, viewport()->width(), std::max(0, viewport()->height() - top));
}

int DataWindow::settransobject(Transaction& t) {
    for (auto& [name, store] : nested_)
        store->settransobject(t);
    return DataStore::settransobject(t);
}

long DataWindow::retrieve(const std::vector<Value>& args) {
    editor_.reset();
    // A composite has no rows of its own: it holds as many as its largest part.
    const bool composite = definition().sql.trimmed().isEmpty() && !nested_.empty();
    long rc = composite ? 0 : DataStore::retrieve(args);
    for (auto& [name, store] : nested_) {
        const long n = store->retrieve(args);
        if (composite)
            rc = rc < 0 || n < 0 ? -1 : std::max(rc, n);
    }
    updateGraph();
    refresh();
    return rc;
}

QString DataWindow::modify(const QString& text) {
    // Nested reports of a composite are moved and hidden by their name; the engine keeps
    // their properties with the composite's objects.
    const QString rc = DataStore::modify(text);
    refresh();
    return rc;
}

int DataWindow::scrolltorow(long row) {
    const int rc = DataStore::scrolltorow(row);
    if (rc == 1)
        ensureRowVisible(getrow());
    refresh();
    return rc;
}

long DataWindow::selecttext(long start, long length) {
    QLineEdit* line = editor_ ? editor_->line() : nullptr;
    if (!line)
        return -1;
    const QWidget* focus = window()->focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        editor_->widget()->setFocus(Qt::OtherFocusReason);
    const long shown = line->text().size();
    const long from = std::clamp<long>(start - 1, 0, shown);
    const long n = std::clamp<long>(length, 0, shown - from);
    line->setSelection(int(from), int(n));
    return n;
}

DataStore* DataWindow::nestedReport(const QString& name) {
    const auto it = nested_.find(name.toLower());
    return it == nested_.end() ? nullptr : it->second.get();
}

int DataWindow::zoom() const {
    bool ok = false;
    const int z = describe(QStringLiteral("DataWindow.Zoom")).trimmed().toInt(&ok);
    return ok && z > 0 ? z : 100;
}

void DataWindow::setZoom(int percent) {
    modify(QStringLiteral("DataWindow.Zoom=%1").arg(percent));
}

void DataWindow::setredraw(bool on) {
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on)
        refresh();
}

ReportInput DataWindow::input(Screen& s) const {
    ReportInput in;
    in.layout = &s.layout;
    in.rows = this;
    const DataStore* self = this;
    in.display = [self](const QString& column, const Value& v) -> std::optional<QString> {
        const int c = self->definition().columnNumber(column);
        if (c < 1)
            return std::nullopt;
        const EditStyle& e = self->definition().columns[size_t(c - 1)].edit;
        if (e.secret)
            return v.isNull() || v.toString().isEmpty() ? QString() : QStringLiteral("****");
        if (e.kind == EditStyle::EditMask) {
            // A pattern mask shows its fixed characters where no display format is given.
            const EditMask mask(e.mask);
            const QString format = self->definition().columns[size_t(c - 1)].prop("format");
            if (mask.kind() != EditMask::Kind::Pattern || v.isNull() ||
                !(format.isEmpty() || format.compare("[general]", Qt::CaseInsensitive) == 0))
                return std::nullopt;
            return mask.text(v);
        }
        if (e.kind == EditStyle::CheckBox)
            return v.toString() == e.onValue ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
        if (e.kind != EditStyle::DropDownList && e.kind != EditStyle::DropDownDW)
            return std::nullopt;
        const QString shown = self->lookupDisplay(c, v);
        return shown.isEmpty() ? std::nullopt : std::optional<QString>(shown);
    };
    for (const auto& [name, store] : nested_) {
        ReportLayout& l = s.nestedLayouts[name];
        l = DataObjectLayout::build(store->definition());
        ReportInput nested;
        nested.layout = &l;
        nested.rows = store.get();
        // Nested reports are found by the object name as the composite declares it.
        for (const ReportDef& r : definition().reports)
            if (r.name.toLower() == name)
                in.nested[r.name] = nested;
    }
    return in;
}

std::shared_ptr<DataWindow::Screen> DataWindow::screen() const {
    if (screen_)
        return screen_;
    auto s = std::make_shared<Screen>();
    s->layout = DataObjectLayout::build(definition());
    s->input = input(*s);
    s->paginator = std::make_unique<ReportPaginator>(s->input);
    const ReportLayout& l = s->layout;
    s->regular = l.style != ReportLayout::Style::Composite && l.groups.empty();
    if (s->regular) {
        s->rows = rowcount();
        s->total = int(s->rows) * l.detail.height + l.summary.height;
    } else {
        s->placed = s->paginator->flow();
        s->tops.reserve(s->placed.size() + 1);
        int y = 0;
        for (const auto& slot : s->placed) {
            s->tops.push_back(y);
            y += slot.height;
        }
        s->tops.push_back(y);
        s->total = y;
    }
    s->zoom = zoom();
    screen_ = s;
    return s;
}

ReportPainter DataWindow::painter() const {
    return ReportPainter(logicalDpiX(), logicalDpiY(), zoom());
}

ReportPage DataWindow::layoutPage(const Screen& s) const {
    ReportPage page;
    const ReportPainter p(logicalDpiX(), logicalDpiY(), s.zoom);
    const int header = s.layout.header.height;
    const int footer = s.layout.footer.height;
    const int offset = int(p.toUnitsY(verticalScrollBar()->value()));
    const int height = int(p.toUnitsY(viewport()->height()));
    const int dx = -int(p.toUnitsX(horizontalScrollBar()->value()));
    ReportPaginator& pg = *s.paginator;
    pg.restartSuppression();
    long firstRow = 0;
    bool primed = false;
    for (size_t i = s.firstBelow(offset); i < s.count(); ++i) {
        const ReportPaginator::Slot slot = s.slot(i);
        const int top = s.top(i) - offset;
        if (top + slot.height <= 0) {
            continue;
        }
        if (top >= height - header - footer)
            break;
        if (!primed) {
            primed = true;
            // The row above the first one shown decides what repeats in it.
            for (size_t j = i; j-- > 0;)
                if (const ReportPaginator::Slot prev = s.slot(j);
                    prev.kind == ReportPage::Detail && prev.band) {
                    ReportPage scratch;
                    pg.draw(*prev.band, prev.kind, *prev.input, prev.row, prev.x, 0, scratch, 1, 1);
                    break;
                }
        }
        if (!slot.band)
            continue;
        if (slot.input == &pg.input() && slot.kind == ReportPage::Detail && firstRow == 0)
            firstRow = slot.row;
        pg.draw(*slot.band, slot.kind, *slot.input, slot.row, slot.x + dx, header + top, page, 1,
                1);
    }
    if (header > 0) {
        ReportPage head;
        pg.draw(s.layout.header, ReportPage::Header, s.input,
                firstRow > 0 ? firstRow : (rowcount() > 0 ? 1 : 0), dx, 0, head, 1, 1);
        page.items.insert(page.items.end(), head.items.begin(), head.items.end());
        page.bands.insert(page.bands.begin(), head.bands.begin(), head.bands.end());
    }
    if (footer > 0)
        pg.draw(s.layout.footer, ReportPage::Footer, s.input, rowcount(), dx, height - footer, page,
                1, 1);
    return page;
}

ReportPage DataWindow::shownPage() const {
    const auto s = screen();
    return layoutPage(*s);
}

void DataWindow::paintEvent(QPaintEvent*) {
    const auto s = screen();
    const ReportPage page = layoutPage(*s);
    const ReportPainter p(logicalDpiX(), logicalDpiY(), s->zoom);
    QPainter qp(viewport());
    qp.fillRect(viewport()->rect(), palette().base());
    const int header = s->layout.header.height;
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    // Selected rows: their detail band in the highlight colour, their texts inverted.
    for (const auto& b : page.bands)
        if (b.kind == ReportPage::Detail && b.row > 0 && isselected(b.row))
            qp.fillRect(QRectF(0, p.toPixelsY(b.top), viewport()->width(), p.toPixelsY(b.height)),
                        highlight);
    for (const DrawItem& item : page.items) {
        if (item.band == ReportPage::Header || item.band == ReportPage::Footer)
            continue;
        if (item.row > 0 && isselected(item.row)) {
            DrawItem inverted = item;
            inverted.colour = highlighted;
            inverted.background = Qt::transparent;
            p.paintItem(qp, inverted);
        } else
            p.paintItem(qp, item);
    }
    if (s->layout.style == ReportLayout::Style::Grid) {
        // A grid draws its cells: a line under every row and beside every column.
        qp.setPen(QColor(192, 192, 192));
        for (const auto& b : page.bands)
            if (b.kind == ReportPage::Detail)
                qp.drawLine(QPointF(0, p.toPixelsY(b.top + b.height)),
                            QPointF(viewport()->width(), p.toPixelsY(b.top + b.height)));
        for (const DrawItem& item : page.items)
            if (item.band == ReportPage::Detail && item.kind == DrawItem::Kind::Text) {
                const double x = p.toPixelsX(item.rect.right() + 4);
                qp.drawLine(QPointF(x, p.toPixelsY(item.rect.top() - 4)),
                            QPointF(x, p.toPixelsY(item.rect.bottom() + 4)));
            }
    }
    // The header and footer stay in place over the rows that scroll.
    if (header > 0)
        qp.fillRect(QRectF(0, 0, viewport()->width(), p.toPixelsY(header)), palette().base());
    for (const DrawItem& item : page.items)
        if (item.band == ReportPage::Header || item.band == ReportPage::Footer)
            p.paintItem(qp, item);
}

void DataWindow::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateGraph();
    updateScrollBar();
    syncEditor();
}

void DataWindow::scrollContentsBy(int, int) {
    viewport()->update();
    syncEditor();
}

namespace {
// The scroll bars' ranges for a laid-out screen.
template <typename LaidOut> void fitScrollBars(QAbstractScrollArea& area, const LaidOut& s) {
    const ReportPainter p(area.logicalDpiX(), area.logicalDpiY(), s.zoom);
    const int rows = int(p.toPixelsY(s.total));
    const int room = area.viewport()->height() -
                     int(p.toPixelsY(s.layout.header.height + s.layout.footer.height));
    area.verticalScrollBar()->setRange(0, std::max(0, rows - room));
    area.verticalScrollBar()->setPageStep(std::max(1, room));
    area.verticalScrollBar()->setSingleStep(std::max(1, int(p.toPixelsY(s.layout.detail.height))));
    const int wide = int(p.toPixelsX(s.layout.width));
    area.horizontalScrollBar()->setRange(0, std::max(0, wide - area.viewport()->width()));
    area.horizontalScrollBar()->setPageStep(std::max(1, area.viewport()->width()));
}
} // namespace

void DataWindow::updateScrollBar() {
    fitScrollBars(*this, *screen());
}

DataWindow::Hit DataWindow::hitTest(const QPoint& pos) const {
    const auto s = screen();
    const ReportPage page = layoutPage(*s);
    const ReportPainter p(logicalDpiX(), logicalDpiY(), s->zoom);
    const QPoint u(int(p.toUnitsX(pos.x())), int(p.toUnitsY(pos.y())));
    Hit hit;
    const int header = s->layout.header.height;
    for (const auto& b : page.bands)
        if (u.y() >= b.top && u.y() < b.top + b.height &&
            (b.kind == ReportPage::Header || u.y() >= header)) {
            hit.band = b.kind;
            hit.row = b.kind == ReportPage::Detail ? b.row : 0;
            if (b.kind == ReportPage::Header)
                break;
        }
    for (auto it = page.items.rbegin(); it != page.items.rend(); ++it)
        if (it->kind != DrawItem::Kind::Line && it->rect.contains(u) &&
            (it->band == ReportPage::Header) == (hit.band == ReportPage::Header)) {
            hit.name = it->name;
            break;
        }
    return hit;
}

QString DataWindow::getobjectatpointer() const {
    if (pointer_.x() < 0)
        return {};
    const Hit h = hitTest(pointer_);
    if (h.name.isEmpty())
        return {};
    return h.name + QLatin1Char('\t') + QString::number(h.row);
}

QPoint DataWindow::pointOf(const QString& object, long row) const {
    const auto s = screen();
    const ReportPage page = layoutPage(*s);
    const ReportPainter p(logicalDpiX(), logicalDpiY(), s->zoom);
    for (const DrawItem& item : page.items)
        if (item.name.compare(object, Qt::CaseInsensitive) == 0 && item.row == row) {
            const QPointF c = item.rect.center();
            return QPoint(int(p.toPixelsX(c.x())) + 1, int(p.toPixelsY(c.y())) + 1);
        }
    return QPoint(-1, -1);
}

void DataWindow::mouseMoveEvent(QMouseEvent* e) {
    pointer_ = e->position().toPoint();
    QAbstractScrollArea::mouseMoveEvent(e);
}

long DataWindow::getclickedrow() const {
    return clicking_ || getrow() == rowAfterClick_ ? clickedRow_ : getrow();
}

void DataWindow::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    pointer_ = e->position().toPoint();
    const Hit h = hitTest(pointer_);
    clickedRow_ = h.row;
    const QPointer<DataWindow> alive(this);
    clicking_ = true;
    handlePress(e->button(), h);
    if (!alive)
        return; // the handler closed the window
    clicking_ = false;
    rowAfterClick_ = getrow();
}

void DataWindow::handlePress(Qt::MouseButton button, const Hit& h) {
    if (button == Qt::RightButton) {
        if (rbuttondown)
            rbuttondown(h.row, h.name);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // A click on another cell leaves the one being edited: what was typed there is taken
    // over first, before a clicked handler moves the row and would drop it; a refused
    // entry keeps the cell.
    const bool elsewhere = h.row != getrow() || definition().columnNumber(h.name) != getcolumn();
    if (editor_ && h.row > 0 && elsewhere && !DataWindowEditor::accept(this)) {
        if (editor_)
            editor_->takeKeyboardBack();
        return;
    }
    if (clicked) {
        const QPointer<DataWindow> alive(this);
        clicked(h.row, h.name);
        if (!alive)
            return; // the handler closed the window
    }
    if (h.row > 0) {
        const int c = definition().columnNumber(h.name);
        moveTo(h.row, c);
    }
}

void DataWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    pointer_ = e->position().toPoint();
    const Hit h = hitTest(pointer_);
    clickedRow_ = h.row;
    const QPointer<DataWindow> alive(this);
    clicking_ = true;
    if (e->button() == Qt::LeftButton && doubleclicked)
        doubleclicked(h.row, h.name);
    if (!alive)
        return;
    clicking_ = false;
    rowAfterClick_ = getrow();
}

// Makes `row` current and, when the column can be entered there, `column` the edited one.
void DataWindow::moveTo(long row, int column) {
    if (row < 1 || row > rowcount())
        return;
    if (editor_ && !DataWindowEditor::accept(this))
        return;
    if (row != getrow())
        setrow(row);
    if (getrow() != row)
        return; // a handler refused the move
    if (column > 0 && column <= int(definition().columns.size())) {
        const ColumnDef& c = definition().columns[size_t(column - 1)];
        if (c.tabOrder > 0 && !isProtected(row, column))
            setcolumn(column);
    }
    ensureRowVisible(row);
    refresh();
}

void DataWindow::ensureRowVisible(long row) {
    const auto s = screen();
    const ReportPainter p(logicalDpiX(), logicalDpiY(), s->zoom);
    if (const size_t i = s->detailOf(row); i < s->count()) {
        const int top = int(p.toPixelsY(s->top(i)));
        const int bottom = int(p.toPixelsY(s->top(i) + s->slot(i).height));
        const int room = viewport()->height() -
                         int(p.toPixelsY(s->layout.header.height + s->layout.footer.height));
        QScrollBar* bar = verticalScrollBar();
        // The layout just made serves the scroll bar too: a long list is laid out once.
        fitScrollBars(*this, *s);
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + room)
            // A view with no room for the row yet (one not laid out) starts at it.
            bar->setValue(room < bottom - top ? top : bottom - room);
        return;
    }
}

void DataWindow::keyPressEvent(QKeyEvent* e) {
    // A key read before the list has shown a script's change (its new current cell) acts on
    // what the change left, as it would a moment later.
    refreshNow();
    const long n = rowcount();
    long row = getrow();
    const auto s = screen();
    const int perPage = std::max<int>(1, int(painter().toUnitsY(viewport()->height())) /
                                             std::max(1, s->layout.detail.height));
    switch (e->key()) {
    case Qt::Key_Up:
        row = std::max<long>(1, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(n, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max<long>(1, row - perPage);
        break;
    case Qt::Key_PageDown:
        row = std::min<long>(n, row + perPage);
        break;
    case Qt::Key_Home:
        row = 1;
        break;
    case Qt::Key_End:
        row = n;
        break;
    default:
        if (typeIntoEditor(e))
            return;
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    if (n > 0)
        moveTo(row, getcolumn());
}

bool DataWindow::typeIntoEditor(QKeyEvent* e) {
    // Typing while the DataWindow itself has the keyboard goes to the cell being edited,
    // as if it had been clicked: a row just added takes its first entry at once.
    QWidget* cell = editor();
    if (!cell || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool typed = !e->text().isEmpty() && e->text().at(0).isPrint();
    if (!typed && e->key() != Qt::Key_Backspace && e->key() != Qt::Key_Delete)
        return false;
    // The first key typed enters the cell: its text is selected, so the key replaces it
    // as after a Tab or a click.
    QLineEdit* line = editor_->line();
    if (line && !line->isModified())
        line->selectAll();
    cell->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                   ushort(e->count()));
    QCoreApplication::sendEvent(cell, &copy);
    e->setAccepted(copy.isAccepted());
    return true;
}

bool DataWindow::focusNextPrevChild(bool next) {
    refreshNow();
    // Tab walks the columns in tab order; past the last column of a row it goes on to the
    // first column of the next row (Back Tab: the last column of the row above). On the
    // last row's last column it stays: the key never leaves the DataWindow from a cell.
    const auto& cols = definition().columns;
    auto orderAt = [this, &cols](long row) {
        std::vector<std::pair<int, int>> order;
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].tabOrder > 0 && !isProtected(row, int(i) + 1))
                order.emplace_back(cols[i].tabOrder, int(i) + 1);
        std::sort(order.begin(), order.end());
        return order;
    };
    const long row = getrow();
    const auto order = orderAt(row);
    if (order.empty() || row < 1)
        return QAbstractScrollArea::focusNextPrevChild(next);
    const auto at = std::find_if(order.begin(), order.end(),
                                 [this](const auto& o) { return o.second == getcolumn(); });
    const bool atEnd = at != order.end() && (next ? at + 1 == order.end() : at == order.begin());
    if (atEnd) {
        const long target = next ? row + 1 : row - 1;
        if (target < 1 || target > rowcount()) {
            // The cell keeps the keyboard, but its text is checked as on leaving it, and
            // what it holds then is selected, as in a cell entered by Tab.
            const QPointer<DataWindow> alive(this);
            if (editor_)
                DataWindowEditor::accept(this);
            if (alive && editor_)
                editor_->takeKeyboardBack();
            return true;
        }
        const auto there = orderAt(target);
        if (!there.empty())
            moveTo(target, next ? there.front().second : there.back().second);
        return true;
    }
    int column;
    if (at == order.end())
        column = next ? order.front().second : order.back().second;
    else
        column = (next ? *(at + 1) : *(at - 1)).second;
    if (editor_ && !acceptBeforeMove())
        return true;
    setcolumn(column);
    refresh();
    return true;
}

// Takes the cell's text over before Tab moves the cursor on. False when the text was
// refused, or when the item-change handler put the cursor somewhere itself (back on a field
// it found wrong, or on the field it wants next): the cursor stays where the handler put it.
// A click names its cell, so it takes the text over and goes there (see moveTo).
bool DataWindow::acceptBeforeMove() {
    const quint64 before = cursorSets();
    if (!DataWindowEditor::accept(this))
        return false;
    if (cursorSets() == before)
        return true;
    refresh();
    return false;
}

QWidget* DataWindow::editor() const {
    return editor_ ? editor_->widget() : nullptr;
}

void DataWindow::syncEditor() {
    const long row = getrow();
    const int column = getcolumn();
    const bool editable = row >= 1 && row <= rowcount() && column >= 1 &&
                          column <= int(definition().columns.size()) &&
                          definition().columns[size_t(column - 1)].tabOrder > 0 &&
                          !isProtected(row, column);
    if (!editable) {
        editor_.reset();
        return;
    }
    const QString name = definition().columns[size_t(column - 1)].name;
    const auto s = screen();
    const ReportPage page = layoutPage(*s);
    const ReportPainter p(logicalDpiX(), logicalDpiY(), s->zoom);
    for (const DrawItem& item : page.items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0 && item.row == row) {
            // A script's new value of the cell (nothing typed is pending) shows at once.
            if (!editor_ || editor_->row() != row || editor_->column() != column ||
                editor_->text() != gettext())
                editor_ = std::make_unique<DataWindowEditor>(this, row, column);
            // Placed over the cell as drawn now.
            QFont font = item.font;
            font.setPointSizeF(item.font.pointSizeF() * s->zoom / 100.0);
            editor_->place(QRect(int(p.toPixelsX(item.rect.x())), int(p.toPixelsY(item.rect.y())),
                                 int(p.toPixelsX(item.rect.width())),
                                 int(p.toPixelsY(item.rect.height()))),
                           font, item.align);
            return;
        }
    editor_.reset(); // the cell is not on screen
}

int DataWindow::print(QPrinter* printer, bool cancelDialog, const QString& pdfFile, int copies) {
    if (editor_)
        accepttext();
    const auto s = screen();
    const QString title = dataobject();
    ReportPrinter::Overlay overlay;
    if (graph_)
        overlay = [this](QPainter& p, const QRectF& area) {
            graph_->paintTo(p, area.adjusted(0, 0, 0, -area.height() / 2));
        };
    if (printer)
        return ReportPrinter::print(s->input, *printer, s->zoom, cancelDialog, title, overlay);
    if (pdfFile.isEmpty())
        return -1;
    return ReportPrinter::printToPdf(s->input, pdfFile, s->zoom, title, overlay, cancelDialog,
                                     copies);
}

int DataWindow::print(bool cancelDialog, const QString& name) {
    if (QPrinter* printer = PrinterSettings::printer())
        return print(printer, cancelDialog);
    // A run nobody watches prints to the data object's file, as it always did.
    if (!PrinterSettings::canAsk())
        return print(nullptr, cancelDialog, PrinterSettings::pdfFile(dataobject()));
    PrintChoice choice;
    QWidget* over = QApplication::activeWindow() ? QApplication::activeWindow() : window();
    if (PrinterSettings::printDialog(over, name.isEmpty() ? documentName() : name, choice) != 1)
        return 0;
    return print(nullptr, cancelDialog, choice.pdfFile, choice.copies);
}

QString DataWindow::documentName() const {
    const QString name = describe(QStringLiteral("DataWindow.Print.DocumentName"));
    return name.isEmpty() || name == QLatin1String("?") || name == QLatin1String("!") ? dataobject()
                                                                                      : name;
}

int DataWindow::printcancel() {
    // Printing runs to its end inside print(); a job that failed was aborted there.
    return 1;
}

} // namespace rt

namespace rt {
namespace {
// dw_ rows of the window control tables: the data object is the row's class name; the
// control's clicked and double-clicked events go to the window's handlers.
const bool registeredDataWindow = ControlFactory::registerKind(
    ControlKind::DataWindow, [](const ControlDef& def, QWidget* parent, ControlHost* host) {
        auto* dw = new DataWindow(parent);
        dw->setFrameShape(def.border == Border::None ? QFrame::NoFrame : QFrame::Panel);
        dw->setFrameShadow(def.border == Border::Raised ? QFrame::Raised : QFrame::Sunken);
        if (def.className && *def.className)
            dw->setDataObject(QString::fromUtf8(def.className));
        if (host) {
            auto key = [dw] {
                const QString k = dw->property("rt_control").toString();
                return k.isEmpty() ? dw->objectName() : k;
            };
            dw->clicked = [host, key](long, const QString&) {
                host->fire(key(), Event::Clicked);
            };
            dw->doubleclicked = [host, key](long, const QString&) {
                host->fire(key(), Event::DoubleClicked);
            };
        }
        return dw;
    });
} // namespace
} // namespace rt
