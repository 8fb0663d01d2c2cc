#pragma once
// Amounts written as a user types them ("1.234,56"), for the salary-adjustment tests.
#include "platform/Money.h"

#include <QString>

namespace kvtest {

inline platform::Money M(const char* texto)
{
    return platform::Money::parse(QString::fromUtf8(texto)).value();
}

} // namespace kvtest
