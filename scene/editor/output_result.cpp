/*
 * Logs a failure through "%s", which keeps percent signs literal, before moving it into the
 * result.
 */
#include "scene/editor/output_result.h"

#include "engine/base/log.h"

TOutputResult TOutputResult::Failure(std::string error)
{
    g_TextLog.Write("%s", error.c_str());
    return {.error = std::move(error)};
}
