/*
 * Looks up controls by name on the host and stores them in the order given; the initializer-list
 * form hands over to the span form. Elements past the last name are not written.
 */
#include "functions/resize_arrays.h"

#include "globals/globals.h"
#include "runtime/ui/controlhost.h"

void ResizeArrayFill::operator()(ControlArray& array,
                                 std::initializer_list<const char*> names) const {
    (*this)(array, std::span<const char* const>(names.begin(), names.size()));
}

void ResizeArrayFill::operator()(ControlArray& array, std::span<const char* const> names) const {
    // Raised before each use, so the first name goes to element 1.
    int i = 0;
    for (const char* name : names)
        array[++i] = host_.control(QString::fromLatin1(name));
}

void ResizeArrayFill::operator()(ControlArray& array, const QStringList& names) const {
    int i = 0;
    for (const QString& name : names)
        array[++i] = host_.control(name);
}
