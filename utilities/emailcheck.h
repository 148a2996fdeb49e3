#pragma once

#include <QString>

// The checks the general e-mail window makes before it opens a mail session.
enum class EmailCheck {
    Ok,
    AddressMissing,  // "Email Address is Missing"
    AddressNotValid, // "Email Address is Not Valid"
    SubjectNotValid, // a subject of more than one line
    SubjectEmpty,    // "Leave the Subject Line Empty?"
};

// One address: no "@" is not valid, and neither is a line break, a blank, ";" or ","
// inside the address (the text trimmed) or a second "@". The mail session takes
// exactly one recipient and refuses header text with line breaks.
EmailCheck f_email_check_address(const QString& address);
// A subject with a line break is refused; an empty one is asked about.
EmailCheck f_email_check_subject(const QString& subject);
