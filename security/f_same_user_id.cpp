#include "security/f_same_user_id.h"

bool f_same_user_id(const QString& stored, const QString& typed) {
    return !stored.isNull() && stored.toLower() == typed.toLower();
}
