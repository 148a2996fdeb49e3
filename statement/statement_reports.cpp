#include "runtime/dw/dataobjects.h"

// The guest statement: seven sections stacked from top to bottom, each retrieved with
// the statement's reservation number and grown to hold its rows. The four statements
// differ in the heading (letterhead paper or not) and in whether prices include tax.
// The statement window hides sections and the print dialog moves them by these names.

namespace {

struct Part {
    const char* name;
    const char* plain;
    const char* taxin;
};

const Part kParts[] = {
    {"statement_header", nullptr, nullptr},
    {"statement_discount", "d_statement_discount", "d_statement_discount"},
    {"statement_charges", "d_statement_charges", "d_statement_charges_taxin"},
    {"statement_subtotal", "d_statement_subtotal", "d_statement_subtotal_taxin"},
    {"statement_payments", "d_statement_payments", "d_statement_payments"},
    {"statement_deposit", "d_statement_deposit", "d_statement_deposit"},
    {"statement_total", "d_statement_total", "d_statement_total_taxin"},
};

rt::DataObjectDef statement(const char* name, const char* header, bool taxin, bool lower = false) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    d.presentation(rt::Presentation::Composite);
    d.argument(QStringLiteral("reservation_number"), rt::ColumnType::number());
    // The plain tax-included statement places its middle sections 4 units lower.
    const int plainY[] = {8, 136, 268, 396, 524, 656, 788};
    const int taxinY[] = {8, 140, 272, 400, 528, 656, 788};
    for (size_t i = 0; i < std::size(kParts); ++i) {
        const Part& p = kParts[i];
        const char* object = i == 0 ? header : (taxin ? p.taxin : p.plain);
        d.report(QString::fromLatin1(p.name), QString::fromLatin1(object))
            .in(rt::Band::Detail)
            .at(50, lower ? taxinY[i] : plainY[i], 3214, 120);
    }
    d.bandHeight(rt::Band::Header, 0);
    return d;
}

} // namespace

RT_DATAOBJECT(r_statement) {
    return statement("r_statement", "d_statement_header", false);
}

RT_DATAOBJECT(r_statement_letterhead) {
    return statement("r_statement_letterhead", "d_statement_header_letterhead", false);
}

RT_DATAOBJECT(r_statement_taxin) {
    return statement("r_statement_taxin", "d_statement_header_taxin", true, true);
}

RT_DATAOBJECT(r_statement_letterhead_taxin) {
    return statement("r_statement_letterhead_taxin", "d_statement_header_letterhead_taxin", true);
}
