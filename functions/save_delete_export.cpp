#include "functions/save_delete_export.h"

#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/filedialog.h"
#include "runtime/messagebox.h"

#include <QFileInfo>

bool f_reread_changed(rt::DataWindow& dw_name, const QString& title) {
    if (!dw_name.changedmeanwhile())
        return false;
    sqlca.rollback();
    QStringList replaced;
    dw_name.settransobject(sqlca);
    if (dw_name.rereadkeepingedits(&replaced) < 0) {
        // The rows, and the changes typed into them, are gone from the window.
        const QString reason = sqlca.SQLErrText;
        sqlca.rollback();
        rt::MessageBox(title,
                       rt::DataStore::rowChangedText() +
                           QStringLiteral("\n\nNothing has been saved. Reading the record "
                                          "again failed, so your changes are not kept:\n\n") +
                           reason,
                       rt::Exclamation);
        return true;
    }
    f_tell_changed(dw_name, title, replaced);
    return true;
}

void f_tell_changed(rt::DataWindow& dw_name, const QString& title, const QStringList& replaced) {
    // The operator knows the columns by their headings where the layout has them.
    QStringList names;
    for (const QString& column : replaced) {
        const QString heading = dw_name.describe(column + QStringLiteral("_t.text"));
        names << (heading == QLatin1String("!") || heading.isEmpty()
                      ? QString(column).replace(QLatin1Char('_'), QLatin1Char(' '))
                      : heading.simplified().remove(QLatin1Char(':')));
    }
    QString text = rt::DataStore::rowChangedText() +
                   QStringLiteral("\n\nAnother terminal has saved this record since it was read "
                                  "here, so nothing has been saved. It has been read again "
                                  "with your changes kept; check it and Save again.");
    if (!names.isEmpty())
        text += QStringLiteral("\n\nThe other terminal's entry now stands in: %1. Enter yours "
                               "again where it should replace it.")
                    .arg(names.join(QStringLiteral(", ")));
    rt::MessageBox(title, text, rt::Exclamation);
}

int f_update(rt::DataWindow& dw_name) {
    int li_rtn_code = 0;
    const QString title = QStringLiteral("TABLE UPDATE");
    if (dw_name.modifiedcount() == 0) {
        rt::MessageBox(title, QStringLiteral("Nothing to update"));
    } else {
        dw_name.settransobject(sqlca);
        const bool written = dw_name.DataStore::update(true, false) == 1;
        if (written && sqlca.commit() == 0) {
            dw_name.resetupdate();
            rt::MessageBox(title, QStringLiteral("Update Successful"));
            li_rtn_code = 1;
        } else if (!f_reread_changed(dw_name, title)) {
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
    const QString title = QStringLiteral("DELETE");
    if (rt::MessageBox(title, QStringLiteral("Confirm: Delete this row?"), rt::Question,
                       rt::YesNo) != 1) {
        f_highlight(dw_name, ll_rownum, 1);
        return 1;
    }
    // The rows shown came from these arguments; a failed delete reads them again.
    const std::vector<rt::Value> arguments = dw_name.retrievalArguments();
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
    // A removal refused by the database has been shown by the DataWindow, unless its
    // window keeps that to itself or the row was changed meanwhile: the reason goes with
    // the message then.
    const bool shown = !removed && !dw_name.dberror && !dw_name.changedmeanwhile();
    const QString text = shown ? QString() : sqlca.SQLErrText;
    sqlca.rollback();
    rt::MessageBox(title, text.isEmpty() ? QStringLiteral("Delete Failed")
                                         : QStringLiteral("Delete Failed\n\n") + text);
    dw_name.settransobject(sqlca);
    dw_name.retrieve(arguments);
    f_highlight(dw_name, ll_rownum, 1);
    return 1;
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
    if (dw_name.saveas(ls_filepath, type, headings) != 1)
        rt::MessageBox(QStringLiteral("EXPORT"),
                       QStringLiteral("Export Failed: the file could not be written.\n") +
                           ls_filepath,
                       rt::Exclamation);
}
