#pragma once

#include <QString>

namespace rt {

// Windows-style profile (ini) files: "[Section]" headers and "key=value" lines. Section
// and key names match without regard to case. Writing changes or adds one line and
// keeps every other line, comment and blank line as it was.
QString ProfileString(const QString& file, const QString& section, const QString& key,
                      const QString& defaultValue);
int ProfileInt(const QString& file, const QString& section, const QString& key, int defaultValue);
// Returns 1 on success, -1 when the file cannot be written.
int SetProfileString(const QString& file, const QString& section, const QString& key,
                     const QString& value);
// Marks a file as holding a password: readable and writable by its owner only.
bool RestrictToOwner(const QString& file);

// The registry stand-in: registry.ini in the data folder, one section per key path.
// Returns 1 on success, -1 on failure.
int RegistrySet(const QString& key, const QString& valueName, const QString& value);
QString RegistryGet(const QString& key, const QString& valueName, const QString& defaultValue = {});

} // namespace rt
