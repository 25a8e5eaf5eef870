#include "base/activity_log.h"

namespace {
LogSink logSink = nullptr;
} // namespace

void setLogSink(LogSink sink) {
    logSink = sink;
}

void addLog(const char *text) {
    if (logSink && text)
        logSink(text);
}
