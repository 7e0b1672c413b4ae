// The program's name, version and build number, for the about box, the log and the recordings.
#pragma once

#include <QString>

#include <array>

namespace AppVersion {

inline constexpr char kProduct[] = "BZK";
inline constexpr std::array<int, 4> kNumbers = {7, 7, 0, 2};
inline constexpr int kBuild = 632;

inline QString product()
{
    return QString::fromLatin1(kProduct);
}

// "7.7.0.2"
inline QString dotted()
{
    return QStringLiteral("%1.%2.%3.%4").arg(kNumbers[0]).arg(kNumbers[1]).arg(kNumbers[2]).arg(kNumbers[3]);
}

} // namespace AppVersion
