#pragma once
// The loopback test servers that scripts/services start; a test that needs one skips
// when its variable is not set.
#include <QString>
#include <QUrl>

#define KV_REQUIRE_SERVICE(var)                                                                  \
    do {                                                                                          \
        if (qEnvironmentVariableIsEmpty(var))                                                     \
            GTEST_SKIP() << var " not set: start scripts/services (scripts/test does) to run this"; \
    } while (0)

namespace kvtest {

inline QString service(const char* var) { return qEnvironmentVariable(var); }
inline QString serviceHost(const char* var) { return service(var).section(QLatin1Char(':'), 0, 0); }
inline int servicePort(const char* var) { return service(var).section(QLatin1Char(':'), 1, 1).toInt(); }
inline QUrl httpUrl(const QString& path) { return QUrl(service("KV_TEST_HTTP") + path); }

} // namespace kvtest
