// The one guard around every command handler: whatever escapes is shown through
// the platform as a message box and the event loop goes on.
#pragma once
#include <exception>
#include <functional>

#include "platform/platform.h"

namespace runqlx {

// Runs `handler`; an exception is shown with its text. Returns false when one was caught.
inline bool runGuarded(Platform& platform, const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        try {
            platform.showMessage(e.what(), MessageIcon::Error);
        } catch (...) {
        }
    } catch (...) {
        try {
            platform.showMessage("An unexpected error occurred.", MessageIcon::Error);
        } catch (...) {
        }
    }
    return false;
}

}  // namespace runqlx
