#pragma once

// The company row's defaults and the company table's upgrade, run each time the frame
// opens. Neither reports anything: a failed statement is passed over and the next one
// runs; each ends with COMMIT.

// Completes gs_company_name ("Your Company Name") and gs_currency_sign ("$") and creates
// the company row with them when there is none. An existing row gets a default only
// where its value is empty; the globals then take the row's values.
void f_set_company_values();

// Brings company_tb to the current layout: adds stat_hdr_lines, include_tax and version
// where missing, carries an older statement_header_lines into stat_hdr_lines and drops
// it, fills the empty values (0, "Yes") and sets version to "3.5".
void f_first_action();
