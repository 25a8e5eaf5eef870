#pragma once
// The activity log: time-stamped lines at the top of the log page's edit.

// Inserts "[hh:mm:ss] text\r\n" before all earlier lines. Does nothing
// before the log page exists.
void addLog(const char *text);
