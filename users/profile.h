#pragma once

#include <QString>

// A value of a profile file (INI format: "[section]" lines, then "key=value" lines) named
// without a directory, looked up in the working directory. Section and key names match
// without regard to case; the value is trimmed. `fallback` when the file, the section or
// the key is missing.
QString profile_string(const QString &file, const QString &section, const QString &key,
                       const QString &fallback = {});
