/*
 * Extracts display text from a caught exception: an Error supplies its own message and detail,
 * others what() and no detail.
 */
#include "platform/Error.h"

namespace platform {

QString errorText(const std::exception& e)
{
    if (auto* err = dynamic_cast<const Error*>(&e))
        return err->message();
    return QString::fromUtf8(e.what());
}

QString errorDetail(const std::exception& e)
{
    if (auto* err = dynamic_cast<const Error*>(&e))
        return err->detail();
    return {};
}

} // namespace platform
