#pragma once

#include <QString>
#include <vector>

namespace rt {

// The result of every mail session call, in the original's order; 0 is success.
enum class MailReturnCode {
    Success = 0,
    Failure,
    UserAbort,
    LoginFailure,
    DiskFull,
    InsufficientMemory,
    AccessDenied,
    TooManySessions,
    TooManyFiles,
    TooManyRecipients,
    AttachmentNotFound,
    AttachmentOpenFailure,
    AttachmentWriteFailure,
    UnknownRecipient,
    InvalidMessage,
    TextTooLarge,
    MessageInUse,
    NoMessages,
};

struct MailRecipient {
    QString address;
    QString name;
};

// A plain-text message: subject, note text, receipt request and its recipients.
struct MailMessage {
    QString subject;
    QString noteText;
    bool receiptRequested = false;
    std::vector<MailRecipient> recipients;
};

} // namespace rt
