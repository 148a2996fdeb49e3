/*
 * Rejects a null stored ID before the case-blind comparison, so it matches nothing that is typed.
 */
#include "security/f_same_user_id.h"

#include "runtime/textfold.h"

bool f_same_user_id(const QString& stored, const QString& typed) {
    return !stored.isNull() && rt::sameText(stored, typed);
}
