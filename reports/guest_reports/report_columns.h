#pragma once

#include "runtime/dw/dataobject.h"

#include <initializer_list>

// One column of a period report: its heading ("<column>_t") stands over it with the same
// x and width. A column without a heading is retrieved but shown nowhere.
struct ReportColumn {
    const char* name;
    rt::ColumnType type;
    const char* heading; // nullptr: not placed
    int x;
    int width;
    rt::Alignment align;
    long background; // -1: none (the list's own colour shows through)
    const char* format;
};

// The period reports' shared look: the columns and their raised headings at `headingY`,
// the print date, the title words, the period caption (`caption`: an expression of the
// retrieval arguments, or a plain text when `captionIsText`) and the page number.
struct ReportTitle {
    const char* text;
    int x;
    int width;
};
struct ReportHeader {
    int dateWidth;
    std::initializer_list<ReportTitle> titles;
    int captionX;
    int captionWidth;
    const char* caption;
    bool captionIsText;
    int pageX;
    int pageWidth;
    const char* page;
    int headingY;
};
void f_build_period_report(rt::DataObjectDef& d, std::initializer_list<ReportColumn> columns,
                           const ReportHeader& header);
