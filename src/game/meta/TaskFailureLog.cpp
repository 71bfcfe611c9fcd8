/*
 * Reads a stored exception by rethrowing it locally, and writes one error line for it.
 */
#include "game/meta/TaskFailureLog.h"

#include <string>

#include "game/base/Log.h"

namespace Meta {

void LogTaskFailure(std::exception_ptr failure) {
    // std::rethrow_exception must not be given a null pointer.
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        ZR::Log::Error(std::string("Task failed: ") + e.what());
    } catch (...) {
        ZR::Log::Error("Task failed with an unknown error");
    }
}

}  // namespace Meta
