#pragma once
// Text crosses between the system (8-bit characters) and Qt (Unicode) here.
#include <QString>
#include <string>
#include <string_view>

QString ToQString(std::string_view ansi);
std::string FromQString(const QString& text);
