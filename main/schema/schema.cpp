#include "main/schema/schema.h"

bool f_install_schema(rt::Transaction&) {
    // The tables and views arrive with the schema; a new database starts empty until then.
    return true;
}
