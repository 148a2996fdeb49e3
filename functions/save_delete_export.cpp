#include "functions/save_delete_export.h"

#include "functions/rate_table.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dw/tableexport.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/filedialog.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"

#include <QFileInfo>

namespace {

// What the operator had in hand of one stored row before it was read again.
struct Held {
    rt::Buffer buffer;
    std::vector<rt::Value> key, read, typed;
    std::vector<bool> changed;
};

std::vector<rt::Value> keyOf(const rt::DataStore& dw, long row, rt::Buffer buffer) {
    std::vector<rt::Value> key;
    const std::vector<rt::ColumnDef>& columns = dw.definition().columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].isKey)
            key.push_back(dw.getitem(row, int(i) + 1, buffer, true));
    return key;
}

long rowsIn(const rt::DataStore& dw, rt::Buffer buffer) {
    return buffer == rt::Buffer::Primary  ? dw.rowcount()
           : buffer == rt::Buffer::Filter ? dw.filteredcount()
                                          : dw.deletedcount();
}

// The row stored under `key`, shown, filtered or removed but not yet saved; 0 when none
// is, or the rows have no key.
std::pair<rt::Buffer, long> rowOf(const rt::DataStore& dw, const std::vector<rt::Value>& key) {
    for (rt::Buffer b : {rt::Buffer::Primary, rt::Buffer::Filter, rt::Buffer::Delete}) {
        const long rows = rowsIn(dw, b);
        for (long row = 1; !key.empty() && row <= rows; ++row)
            if (keyOf(dw, row, b) == key)
                return {b, row};
    }
    return {rt::Buffer::Primary, 0};
}

std::vector<Held> heldRows(const rt::DataStore& dw) {
    std::vector<Held> held;
    const int columns = int(dw.definition().columns.size());
    for (rt::Buffer b : {rt::Buffer::Primary, rt::Buffer::Filter, rt::Buffer::Delete}) {
        const long rows = rowsIn(dw, b);
        for (long row = 1; row <= rows; ++row) {
            const rt::ItemStatus status = dw.getitemstatus(row, 0, b);
            if (status == rt::ItemStatus::New || status == rt::ItemStatus::NewModified ||
                (b != rt::Buffer::Delete && status == rt::ItemStatus::NotModified))
                continue;
            Held h{b, keyOf(dw, row, b), {}, {}, {}};
            for (int c = 1; c <= columns; ++c) {
                h.read.push_back(dw.getitem(row, c, b, true));
                h.typed.push_back(dw.getitem(row, c, b));
                h.changed.push_back(b != rt::Buffer::Delete &&
                                    dw.getitemstatus(row, c, b) == rt::ItemStatus::DataModified);
            }
            held.push_back(std::move(h));
        }
    }
    return held;
}

// Whether a key of the rows may change: typed over here, or renamed in the window that
// keeps its list. Then a row no longer stored under the key it was read with may have
// been renamed at another terminal, not deleted.
bool keyRenamable(const rt::DataStore& dw) {
    const rt::DataObjectDef& d = dw.definition();
    for (const rt::ColumnDef& c : d.columns)
        if (c.isKey &&
            ((c.isUpdatable && c.tabOrder > 0) || f_renamed_elsewhere(d.updateTable, c.dbName)))
            return true;
    return false;
}

void addOnce(QStringList& names, const QString& name) {
    if (!names.contains(name))
        names << name;
}

} // namespace

QString f_entry_name(const rt::DataStore& dw_name, const QString& column) {
    return dw_name.entryName(column);
}

QString f_deleted_meanwhile_text(const rt::DataStore& dw_name) {
    return QStringLiteral("This record has been %1 at another terminal since it was read "
                          "here.\nNothing has been saved; what is stored now is shown.")
        .arg(keyRenamable(dw_name) ? QStringLiteral("deleted or renamed")
                                   : QStringLiteral("deleted"));
}

bool f_deleted_meanwhile(const rt::DataStore& dw_name) {
    return dw_name.gonemeanwhile();
}

QString f_delete_failed_text(const rt::DataStore& dw_name, const QString& failed,
                             const QString& reason) {
    if (f_deleted_meanwhile(dw_name))
        return f_deleted_meanwhile_text(dw_name);
    return reason.isEmpty() ? failed : failed + QStringLiteral("\n\n") + reason;
}

bool f_reread_changed(rt::DataWindow& dw_name, const QString& title) {
    if (dw_name.toldrefusal()) {
        sqlca.rollback();
        return true;
    }
    if (!dw_name.changedmeanwhile())
        return false;
    sqlca.rollback();
    dw_name.settransobject(sqlca);
    if (f_reread_keeping(dw_name, true, title) < 0) {
        // The rows, and the changes typed into them, are gone from the window.
        const QString reason = sqlca.SQLErrText;
        sqlca.rollback();
        rt::MessageBox(title,
                       rt::DataStore::rowChangedText() +
                           QStringLiteral("\n\nNothing has been saved. Reading the record "
                                          "again failed, so your changes are not kept:\n\n") +
                           reason,
                       rt::Exclamation);
    }
    return true;
}

int f_reread_keeping(rt::DataWindow& dw_name, bool refused, const QString& title) {
    const std::vector<Held> held = heldRows(dw_name);
    if (dw_name.rereadkeepingedits() < 0)
        return -1;
    const std::vector<rt::ColumnDef>& columns = dw_name.definition().columns;
    bool gone = false, figures = false;
    QStringList replaced, theirs, theirFigures;
    // The first entry the box asks to be typed again: where the keyboard goes after it.
    long retypeRow = 0;
    int retypeColumn = 0;
    for (const Held& h : held) {
        if (h.key.empty())
            continue;
        const auto [buffer, row] = rowOf(dw_name, h.key);
        if (row == 0) {
            gone = true;
            continue;
        }
        // A removal still to be saved is no change of this row's entries.
        if (h.buffer == rt::Buffer::Delete || buffer == rt::Buffer::Delete)
            continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            const rt::Value now = dw_name.getitem(row, int(i) + 1, buffer);
            // A figure the program works out is no entry of the operator's: where the
            // other terminal's stands, the entries it was worked out from are named.
            const bool entered = columns[i].tabOrder > 0;
            if (h.changed[i] && !(now == h.typed[i])) {
                if (entered) {
                    addOnce(replaced, f_entry_name(dw_name, columns[i].name));
                    if (retypeRow == 0 && buffer == rt::Buffer::Primary) {
                        retypeRow = row;
                        retypeColumn = int(i) + 1;
                    }
                } else {
                    figures = true;
                }
            } else if (!h.changed[i] && !(now == h.read[i])) {
                addOnce(entered ? theirs : theirFigures, f_entry_name(dw_name, columns[i].name));
            }
        }
    }
    // Figures are worked out again by the save that follows; only a refused one tells of them.
    if (!refused && !gone && replaced.isEmpty())
        return 0;
    QString text;
    if (gone) {
        text = f_deleted_meanwhile_text(dw_name);
        if (dw_name.modifiedcount() > 0)
            text += QStringLiteral("\n\nYour other changes are kept; check them and Save again.");
    } else {
        text = rt::DataStore::rowChangedText() +
               QStringLiteral("\n\nAnother terminal has saved this record since it was read "
                              "here, so nothing has been saved. It has been read again "
                              "with your changes kept; check it and Save again.");
    }
    if (!replaced.isEmpty())
        text += QStringLiteral("\n\nThe other terminal's entry now stands in: %1. Enter yours "
                               "again where it should replace it.")
                    .arg(replaced.join(QStringLiteral(", ")));
    const QStringList changed = theirs.isEmpty() ? theirFigures : theirs;
    if (figures && !changed.isEmpty())
        text += QStringLiteral("\n\nThe other terminal has changed: %1.")
                    .arg(changed.join(QStringLiteral(", ")));
    rt::MessageBox(title, text, rt::Exclamation);
    // The keyboard goes where the message asks for the entry again, not back to the
    // button that saved.
    if (retypeRow > 0) {
        dw_name.scrolltorow(retypeRow);
        dw_name.setcolumn(retypeColumn);
        dw_name.setFocus();
        dw_name.selecttext(1, long(dw_name.gettext().size()));
    }
    return 1;
}

int f_update(rt::DataWindow& dw_name) {
    int li_rtn_code = 0;
    const QString title = QStringLiteral("TABLE UPDATE");
    if (dw_name.modifiedcount() == 0) {
        rt::MessageBox(title, QStringLiteral("Nothing to update"));
    } else if (!f_save_refused_read_only(title)) {
        dw_name.settransobject(sqlca);
        const bool written = dw_name.DataStore::update(true, false) == 1;
        if (written && sqlca.commit() == 0) {
            dw_name.resetupdate();
            rt::MessageBox(title, QStringLiteral("Update Successful"));
            li_rtn_code = 1;
        } else if (!f_reread_changed(dw_name)) {
            // A refused COMMIT gives its reason here; a refused row gave it already.
            const QString reason = written ? sqlca.SQLErrText : QString();
            sqlca.rollback();
            rt::MessageBox(title,
                           QStringLiteral("Update Failed") +
                               (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
        }
    }
    dw_name.setFocus();
    return li_rtn_code;
}

int f_delete(rt::DataWindow& dw_name, const std::function<bool()>& alongside) {
    const long ll_rownum = dw_name.getrow();
    if (ll_rownum < 1)
        return 1;
    // A database that can no longer be read is told once, before the question, and the
    // rows shown stay as they are: nothing would be removed, and nothing read back.
    if (!rt::mayRead())
        return 1;
    const QString title = QStringLiteral("DELETE");
    if (rt::MessageBox(title, QStringLiteral("Confirm: Delete this row?"), rt::Question,
                       rt::YesNo) != 1) {
        f_highlight(dw_name, ll_rownum, 1);
        return 1;
    }
    dw_name.deleterow(ll_rownum);
    dw_name.settransobject(sqlca);
    // Only the removal is written: the list's other changes wait for its Save, which
    // checks them first. The removal and what goes with it are one unit: all of it is
    // stored or none. The removal's own failure has been shown with the database's text
    // (dberror); the later steps' text goes with the message.
    bool removed = false;
    const bool deleted = [&removed, &dw_name, &alongside] {
        rt::Transaction::Unit unit(sqlca);
        if (unit.began() != 0)
            return false;
        removed = dw_name.updatedeleted() == 1;
        return removed && (!alongside || alongside()) && unit.commit() == 0;
    }();
    if (deleted) {
        if (ll_rownum - 1 >= 1)
            dw_name.setrow(ll_rownum - 1);
        const long current = dw_name.getrow();
        if (current > 0)
            f_highlight(dw_name, current, 1);
        return 0;
    }
    f_delete_refused(dw_name, QStringLiteral("Delete Failed"), removed);
    f_highlight(dw_name, ll_rownum, 1);
    return 1;
}

void f_delete_refused(rt::DataWindow& dw_name, const QString& failed, bool removed) {
    const QString title = QStringLiteral("DELETE");
    if (f_reread_changed(dw_name, title))
        return;
    // A removal refused by the database has been shown by the DataWindow, unless its
    // window keeps that to itself: the reason goes with the message then.
    const bool shown = !removed && !dw_name.dberror;
    const QString text =
        f_delete_failed_text(dw_name, failed, shown ? QString() : sqlca.SQLErrText);
    sqlca.rollback();
    rt::MessageBox(title, text);
    // The refused removals are forgotten as rows never stored are: the next save does not
    // write them, and the reading brings their rows back as stored.
    for (long row = 1; dw_name.setitemstatus(row, 0, rt::Buffer::Delete, rt::ItemStatus::New) == 1;
         ++row) {
    }
    dw_name.settransobject(sqlca);
    f_reread_keeping(dw_name, false, title);
}

void f_export(rt::DataWindow& dw_name) {
    // The types a typed ending names; any other name gets the ending of the type chosen in
    // the dialog. The Excel workbook written is the newer zipped kind, which only .xlsx
    // names; .csv names the comma-separated text that the Text choice also offers.
    static const struct {
        const char* ending;
        rt::SaveAsType type;
    } kTypes[] = {{"xlsx", rt::SaveAsType::Excel}, {"wk1", rt::SaveAsType::WK1},
                  {"dbf", rt::SaveAsType::DBF},    {"htm", rt::SaveAsType::HTMLTable},
                  {"txt", rt::SaveAsType::Text},   {"csv", rt::SaveAsType::CSV}};
    QStringList endings;
    for (const auto& t : kTypes)
        endings << QString::fromLatin1(t.ending);
    QString ls_filepath, ls_filename;
    const int li_return_cd = rt::GetFileSaveName(QStringLiteral("Select File"), ls_filepath,
                                                 ls_filename, QStringLiteral("xlsx"),
                                                 QStringLiteral("Excel  Files (*.xlsx),*.xlsx,"
                                                                "Lotus  Files (*.wk1),*.wk1,"
                                                                "dBASE3 Files (*.dbf),*.dbf,"
                                                                "HTML   Files (*.htm),*.htm,"
                                                                "Text   Files (*.txt),*.txt"),
                                                 endings);
    if (li_return_cd != 1)
        return;

    const QString ending = QFileInfo(ls_filename).suffix().toLower();
    rt::SaveAsType type = rt::SaveAsType::Excel;
    for (const auto& t : kTypes)
        if (ending == QLatin1String(t.ending))
            type = t.type;
    bool headings = true;
    if (ending == QLatin1String("txt")) {
        const int li_select = rt::MessageBox(
            QStringLiteral("TEXT EXPORT"),
            QStringLiteral("YES = Tab-Separated Columns \t\t\nNO   = Comma-Separated Columns"),
            rt::Question, rt::YesNoCancel);
        if (li_select == 1) {
            headings = false;
        } else if (li_select == 2) {
            type = rt::SaveAsType::CSV;
        } else {
            return;
        }
    }
    if (dw_name.saveas(ls_filepath, type, headings) == -1) {
        const QString why = rt::TableExport::failure();
        rt::MessageBox(QStringLiteral("EXPORT"),
                       QStringLiteral("Export Failed: the file could not be written.\n") +
                           ls_filepath + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why),
                       rt::Exclamation);
    }
}
