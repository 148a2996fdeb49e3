#pragma once

#include "runtime/dw/datastore.h"
#include "runtime/dwui/reportlayout.h"
#include "runtime/dwui/reportpage.h"

#include <QAbstractScrollArea>
#include <functional>
#include <map>
#include <memory>

class QPrinter;

namespace rt {

class DataWindowEditor;
class GraphView;
class ReportPainter;

// The DataWindow control (dw_...): a row store shown on screen as its data object is
// laid out: the header band fixed at the top, the rows below it (tabular, grid or
// free-form), group headers and trailers, the summary after the last row, the nested
// reports of a composite one. Every engine function is callable on it. A click makes
// the row under the mouse current and its column the edited one; the keyboard moves the
// current row (Up, Down, Page Up, Page Down, Home, End) and the column (Tab, in tab
// order, row after row). The engine's events fire as the current row and column change.
//
// A graph data object (Presentation::Graph) draws its header band and, below it, a line
// graph from its properties "graph.category" (an expression), "graph.values"
// ("sum(column for graph)"), "graph.category.label" and "graph.values.label".
class DataWindow : public QAbstractScrollArea, public DataStore {
    Q_OBJECT
public:
    explicit DataWindow(QWidget* parent = nullptr);
    ~DataWindow() override;

    // Scripts mean the row store's update() (save) and find() (search), not the widget's.
    using DataStore::find;
    using DataStore::update;

    int setDataObject(const QString& name);
    int setDataObject(const DataObjectDef& def);
    // A composite retrieves each nested report with the same arguments.
    long retrieve(const std::vector<Value>& args);
    template <class... A> long retrieve(const A&... args) {
        return retrieve(std::vector<Value>{Value(args)...});
    }
    int settransobject(Transaction& t);
    QString modify(const QString& text);
    // Also brings the row into view.
    int scrolltorow(long row);
    // Selects `length` characters from `start` (1 the first) of the text being edited in
    // the current cell, which takes the keyboard where the DataWindow has it; the length
    // selected, -1 when no cell is being edited.
    long selecttext(long start, long length);

    // DataWindow.Zoom as a number (100 = as designed).
    int zoom() const;
    void setZoom(int percent);
    // The row of the last click: 0 off every row (header, summary, empty space). Once
    // the current row has moved since (keys, a search, code), the current row: a Clicked
    // event raised then without a click stands for the row in focus, not a past click.
    long getclickedrow() const;
    // "name\trow" of the object under the mouse pointer; "" where there is none.
    QString getobjectatpointer() const;
    // Redrawing off holds the screen as it is until it is switched on again.
    void setredraw(bool on);

    // Prints every row, laid out for the printer's pages at the current zoom, to
    // `printer`, or to the PDF file `pdfFile` when there is no printer. 1 on success, -1 on
    // failure or cancel, 0 when the file holds the open database (refused with a message).
    int print(QPrinter* printer, bool cancelDialog, const QString& pdfFile = {}, int copies = 1);
    // Prints to the printer chosen in the printer set-up; where the machine has no
    // printer, the print dialog asks for the copies and the PDF file, proposing one named
    // after `documentName` (when empty: documentName()). 0 when the operator cancelled the
    // dialog.
    int print(bool cancelDialog = true, const QString& documentName = {});
    // What a print is called: "DataWindow.Print.DocumentName" as a window set it (the
    // guest or the period printed), else the data object's name.
    QString documentName() const;
    int printcancel();

    // The nested report's store of a composite, by its object name.
    DataStore* nestedReport(const QString& name);

    // Control events: the row under the mouse (0 off the rows) and the object's name.
    std::function<void(long row, const QString& object)> clicked;
    std::function<void(long row, const QString& object)> doubleclicked;
    std::function<void(long row, const QString& object)> rbuttondown;

    // What the control shows at this moment: the items of the header, the visible rows
    // and the footer, in layout units from the top left of the visible area.
    ReportPage shownPage() const;
    // Centre, in viewport pixels, of an object shown at a row (0: header); (-1,-1) when
    // it is not on screen.
    QPoint pointOf(const QString& object, long row) const;
    // The widget that edits the current cell, nullptr when none is open.
    QWidget* editor() const;
    // The graph of a graph data object, nullptr for other presentations.
    GraphView* graph() const { return graph_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // A key typed while no cell editor has the keyboard, passed to the current cell's.
    bool typeIntoEditor(QKeyEvent* e);

public:
    // Tab and Back Tab: the next or previous column in tab order, on to the next row's first
    // column past the last one (Back Tab: the row above's last column).
    bool focusNextPrevChild(bool next) override;

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Screen;
    // The store as laid out now: made once and kept until the store, a nested report or
    // the control's data object changes, or a refresh lays it out anew.
    std::shared_ptr<Screen> screen() const;
    void forgetScreen() const { screen_.reset(); }
    ReportPainter painter() const;
    ReportPage layoutPage(const Screen& s) const;
    struct Hit {
        QString name;
        long row = 0;
        int band = -1;
    };
    Hit hitTest(const QPoint& viewportPos) const;
    void handlePress(Qt::MouseButton button, const Hit& h);
    void moveTo(long row, int column);
    bool acceptBeforeMove();
    void syncEditor();
    void updateScrollBar();
    void ensureRowVisible(long row);
    ReportInput input(Screen& s) const;
    void refresh();
    void prepareNested();
    void updateGraph();

    std::map<QString, std::unique_ptr<DataStore>> nested_;
    std::unique_ptr<DataWindowEditor> editor_;
    GraphView* graph_ = nullptr;
    long clickedRow_ = 0;
    // The current row as the last click's handling left it; whether a click is handled.
    long rowAfterClick_ = 0;
    bool clicking_ = false;
    QPoint pointer_{-1, -1};
    bool redraw_ = true;
    friend class DataWindowEditor;
    void changed() override;
    void refreshNow();
    bool refreshPending_ = false;
    mutable std::shared_ptr<Screen> screen_;
};

} // namespace rt
