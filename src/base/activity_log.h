#pragma once
// The activity log: time-stamped lines at the top of the log page's edit.
// Any part may log; the frame decides where the lines go.

using LogSink = void (*)(const char *text);

// Where addLog's lines go from now on; null drops them.
void setLogSink(LogSink sink);

// Inserts "[hh:mm:ss] text\r\n" before all earlier lines. Does nothing
// before the log page exists.
void addLog(const char *text);
